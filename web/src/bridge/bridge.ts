// The one module of the page that talks to the native side.
export * from './host';
export * from './storeFile';
export * from './shortcuts';
export * from './native';
export * from './speech';
