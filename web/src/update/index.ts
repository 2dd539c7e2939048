// Updates: what the settings' about page uses.
export { checkForUpdate, showUpdateDialog } from './updater';
export { updaterStore } from './updaterStore';
