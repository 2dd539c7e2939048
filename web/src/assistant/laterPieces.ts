// Stand-ins for what other parts of the page will provide: the join dialog,
// the e-mail dialog, sharing and the Google services. Each keeps to what is
// true today ("sharing is not available", "no Google services"), never a
// pretend success.
import type { Command } from './command';
import { failed, type CommandOutcome } from './outcome';
import { appStore } from '../store/appStore';
import { speak as speakAloud } from '../voice/speak';

/** Reads a text aloud in the chosen voice; never fails. */
export function speak(text: string): void {
  void speakAloud(text).catch(() => {});
}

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

/** A calendar event of the optional Google services; `day` and `endDay` (inclusive) are dates, `time` "HH:MM". */
export interface GoogleEvent {
  title: string;
  allDay: boolean;
  day: string;
  endDay: string;
  time: string;
}

export interface GoogleTask {
  title: string;
  done: boolean;
  due: string | null;
}

/** What the optional Google services hold for the answers: calendar events, tasks and unread mail. */
export interface GoogleLists {
  events: GoogleEvent[];
  tasks: GoogleTask[];
  mailConnected: boolean;
  unread: number;
  /** The senders of the latest unread messages, newest first. */
  mail: { from: string }[];
}

/** This build enables none of the optional Google services, so their lists stay empty. */
export function googleLists(): GoogleLists {
  return { events: [], tasks: [], mailConnected: false, unread: 0, mail: [] };
}
