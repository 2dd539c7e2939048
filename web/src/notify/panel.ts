// Where notices take the user: the panel shown at a view.
import { localDate } from '../model/dates';
import { appStore } from '../store/appStore';
import type { AppState } from '../store/types';

function showPanelWith(patch: Partial<AppState>): void {
  appStore.setState({ hidden: false, quiet: false, revealed: true, taskOpen: null, pop: null, ...patch });
}

export function openSettingsTab(tab: string): void {
  showPanelWith({ view: 'settings', settingsTab: tab });
}

/** The notices history in the settings. */
export function openHistory(): void {
  openSettingsTab('history');
}

/** The calendar in week mode on today. */
export function openWeek(): void {
  showPanelWith({ view: 'calendar', cal: { mode: 'week', day: localDate() } });
}
