// The assistant: the order pipeline, the executor, the desktop tidy-up and the bubble.
export { run, type OrderSource } from './pipeline';
export { execute } from './executor';
export { openApp } from './apps';
export { previewOrganize, applyOrganize, type Move, type OrganizePlan } from './organize';
export { flashOutcome, pickBubble, bubbleInIsland, bubbleShown, bubbleToastId, wordStepMs, speakingMoodMs, type Bubble } from './bubble';
export { localAnswer, sharedNewsAnswer, sharedNewsLine, weekSummary } from './answers';
export { findHabit } from './findHabit';
export type { CommandOutcome } from './outcome';
export { openExternal } from '../bridge/native';
