// Typed wrappers of the installed-application commands.
import { call, COMMANDS } from './commands';

export interface InstalledApp {
  name: string;
  id: string;
}

/** The installed applications. */
export const listApps = () => call(COMMANDS.listApps);
/** Starts the application of that id. */
export const launchApp = (id: string) => call(COMMANDS.openApp, { id });
