// The page's side of the AI services: provider connections, routing of
// requests, the interpreter, transcription and e-mail drafts.
export type { AiResult, Interpretation } from './types';
export { providerCatalog } from './catalog';
export { modelVersion, compareModels, pickModels, modelCandidates } from './models';
export {
  hasAi,
  rememberModel,
  connectProvider,
  disconnectProvider,
  upgradeModels,
} from './connections';
export { providerLatency, recordLatency } from './usage';
export { providerOrder, routeCompletion, isRetryable } from './route';
export { testProvider } from './testProvider';
export { aiErrorText } from './errorText';
export { interpret, interpreterContext } from './interpreter';
export { parseInterpretation, extractJson } from './parseInterpretation';
export { interpretAudio, takeAudioInterpretation, transcribe, canTranscribe } from './audio';
export { draftEmail } from './email';
