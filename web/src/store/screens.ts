// What a feature asks the screens to show, without importing them: a dialog
// over the panel (the store's `modal`, which the modal layer shows by its
// `type`), or the palette and the update dialog (the store's `request`,
// which the main window answers and clears).
import { appStore } from './appStore';
import type { ScreenRequest } from './types';

export interface EmailModal {
  type: 'email';
  to: string;
  subject: string;
  body: string;
  loading: boolean;
  note: string;
}

export interface NewTagModal {
  type: 'newTag';
  name: string;
  color: string;
  icon: string;
}

export interface LogoutModal {
  type: 'logout';
  state?: 'saving' | 'unsaved';
}

/** The dialogs opened from outside the modal layer's own folder. */
export type AskedModal = EmailModal | NewTagModal | LogoutModal;

/** Opens a dialog, closing the menu and the palette it was asked from. */
export function openModal(modal: AskedModal): void {
  appStore.setState({ modal, pop: null, palette: null });
}

export function requestScreen(request: ScreenRequest): void {
  appStore.setState({ request });
}
