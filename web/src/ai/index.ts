// The page's side of the AI services: provider connections, routing of
// requests, the interpreter, transcription and e-mail drafts.
export type { AiConnection, AiKind, AiResult, AiUsage, Completion, EmailDraft, Interpretation, ProviderId } from './types';
export { providerCatalog, providerWeights, type ProviderInfo } from './catalog';
export { modelVersion, compareModels, pickModels, modelCandidates } from './models';
export {
  connectedProviders,
  hasAi,
  connectionOf,
  rememberModel,
  connectProvider,
  disconnectProvider,
  upgradeModels,
  warmProviders,
} from './connections';
export { providerLatency, recordLatency, countUsage } from './usage';
export { providerOrder, routeCompletion, isRetryable, type CompleteOptions } from './route';
export { testProvider } from './testProvider';
export { aiErrorText } from './errorText';
export { interpret, interpreterPrompt, interpreterContext } from './interpreter';
export { parseInterpretation, extractJson } from './parseInterpretation';
export { interpretAudio, takeAudioInterpretation, transcribe, canTranscribe } from './audio';
export { draftEmail } from './email';
