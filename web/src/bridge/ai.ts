// Typed wrappers of the language-model commands. The keys stay native: the
// page names a provider, never its key. Each rejects with the command's error text.
import { call, COMMANDS } from './commands';

/** A request as the native side decodes it: `provider`, `model`, `base_url` and the request's own fields. */
export type AiRequest = Record<string, unknown>;

/** Checks the key with the provider and keeps it; answers the models it offers. */
export const aiConnect = (provider: string, key: string, baseUrl: string | null) => call(COMMANDS.aiConnect, { provider, key, baseUrl });
/** Forgets the stored key. */
export const aiDisconnect = (provider: string) => call(COMMANDS.aiDisconnect, { provider });
/** Opens the connection to the service ahead of the first request. */
export const aiWarm = (provider: string, baseUrl: string | null) => call(COMMANDS.aiWarm, { provider, baseUrl });
/** The model's answer text. */
export const aiComplete = (req: AiRequest) => call(COMMANDS.aiComplete, { req });
/** The text heard in the recording. */
export const aiTranscribe = (req: AiRequest) => call(COMMANDS.aiTranscribe, { req });
