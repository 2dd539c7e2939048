// What other parts of the page use of the Google account and the Drive sync.
export { openAccountFix, relinkGoogle } from './account';
export { googleClient, googleConfigured } from './config';
export { forgetSyncFile, readRemoteData } from './drive';
export { googleStore } from './googleStore';
export { cancelSignIn, googleSignIn } from './signIn';
export { signOut } from './signOut';
export { startSyncLoop, syncNow, waitForCleanSync } from './sync';
export { fixLabel, syncErrorText } from './syncErrors';
export { googleAccessToken, googleSignOut } from './tokens';
