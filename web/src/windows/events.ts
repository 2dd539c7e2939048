/** The events the native side sends to every window. */
export const NATIVE_EVENTS = [
  'tray',
  'deep-link',
  'island-near',
  'island-leave',
  'displays-changed',
  'popup-closed',
  'oauth-callback',
  'vosk-progress',
  'voices-progress',
] as const;

export type NativeEvent = (typeof NATIVE_EVENTS)[number];
