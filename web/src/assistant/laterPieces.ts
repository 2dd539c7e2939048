// Stand-ins for what other parts of the page will provide: local answers,
// the spoken voice, the join dialog, the e-mail dialog and sharing. Each keeps to what is true
// today ("no local answer", "sharing is not available"), never a pretend success.
import type { Command } from './command';
import { failed, type CommandOutcome } from './outcome';
import { appStore } from '../store/appStore';

/** An answer from the user's own data; none yet. */
export function localAnswer(_text: string): string | null {
  return null;
}

/** Reads a text aloud; this build has no voice yet, so nothing is said. */
export function speak(_text: string): void {}

/** Opens the join dialog with the link, the panel shown. */
export function openJoin(link: string): void {
  appStore.setState({
    modal: { type: 'join', link: link.trim() },
    pop: null,
    palette: null,
    hidden: false,
    collapsed: false,
    revealed: true,
  });
}

/** Runs a share order; sharing is not part of this build yet. */
export function shareCommand(_command: Extract<Command, { kind: 'share' }>): CommandOutcome {
  return failed('No pude', 'Compartir con otras personas todavía no está disponible en esta versión de Brisel.');
}

export interface MailContact {
  name: string;
  first: string;
  email: string;
}

/** The contacts of the optional Google services, which this build leaves off. */
export function googleMailContacts(): MailContact[] {
  return [];
}
