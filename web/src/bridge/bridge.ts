// The bridge in one import: the contract, the facts of the host, and the store,
// shortcut, window and updater wrappers.
export * from './commands';
export { hostPlatform, isComposited, isDesktopHost, isMac, osKind, winName, type HostInternals, type Unlisten } from './host';
export * from './storeFile';
export * from './shortcuts';
export * from './native';
export * from './updater';
