// Pieces the assistant reaches through one door: the spoken voice, and the
// optional Google services, which this build leaves off (their lists stay
// empty, never a pretend success).
import { speak as speakAloud } from '../voice/speak';

/** Reads a text aloud in the chosen voice; never fails. */
export function speak(text: string): void {
  void speakAloud(text).catch(() => {});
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
