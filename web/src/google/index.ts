// What other parts of the page use of the Google account and the Drive sync.
export { relinkGoogle } from './account';
export { cancelSignIn } from './signIn';
export { syncNow } from './sync';
