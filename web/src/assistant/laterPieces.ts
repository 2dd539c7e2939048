// Stand-ins for what other parts of the page will provide: the spoken voice,
// the e-mail dialog and the Google services. Each keeps to what is true
// today ("no Google services"), never a pretend success.

/** Reads a text aloud; this build has no voice yet, so nothing is said. */
export function speak(_text: string): void {}

export interface MailContact {
  name: string;
  first: string;
  email: string;
}

/** The contacts of the optional Google services, which this build leaves off. */
export function googleMailContacts(): MailContact[] {
  return [];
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
