// What the page knows of the Google account beside the application store: the
// scopes granted at the last token answer. The optional Google services'
// lists stay empty: this build enables none of them.
import { createStore } from '../store/createStore';

export interface GoogleState {
  granted: string[] | null;
  status: Record<string, string>;
  events: unknown[];
  tasks: unknown[];
  mail: unknown[];
  contacts: unknown[];
  unread: number;
  at: number;
}

const initial = (): GoogleState => ({
  granted: null,
  status: {},
  events: [],
  tasks: [],
  mail: [],
  contacts: [],
  unread: 0,
  at: 0,
});

export const googleStore = createStore<GoogleState>(initial());

export function resetGoogleStore(): void {
  googleStore.setState(initial());
}
