// Updates: what the main window starts and the settings' about page shows.
export { checkForUpdate, installNow, installUpdate, showUpdateDialog, startUpdater, updateChoice } from './updater';
export { shortBody } from './shortBody';
export { setUpdatePhase, updaterStore, type UpdatePhase, type UpdaterState } from './updaterStore';
