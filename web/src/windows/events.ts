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
  'quitting',
] as const;

export type NativeEvent = (typeof NATIVE_EVENTS)[number];

/** The events the windows of the page send each other. */
export const PAGE_EVENTS = {
  islandUpdate: 'island-update',
  islandReady: 'island-ready',
  islandOpen: 'island-open',
  bubbleClose: 'bubble-close',
  toastsUpdate: 'toasts-update',
  toastsReady: 'toasts-ready',
  toastAction: 'toast-action',
  toastDismiss: 'toast-dismiss',
  popupOpen: 'popup-open',
  popupAction: 'popup-action',
  updateChoice: 'update-choice',
  updateProgress: 'update-progress',
  quickOpen: 'quick-open',
  quickCapture: 'quick-capture',
} as const;

export type PageEvent = (typeof PAGE_EVENTS)[keyof typeof PAGE_EVENTS];

/** Window-level events inside the main page. */
export const WINDOW_EVENTS = {
  quick: 'brisel:quick',
  logout: 'brisel:logout',
  tagAdd: 'brisel:tag-add',
} as const;
