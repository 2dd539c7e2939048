// What the optional Google services (calendar, tasks, mail) hold for the
// assistant's answers. This build enables none of them, so their lists stay
// empty, never a pretend success.

/** A calendar event; `day` and `endDay` (inclusive) are dates, `time` "HH:MM". */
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

/** Calendar events, tasks and unread mail of the optional Google services. */
export interface GoogleLists {
  events: GoogleEvent[];
  tasks: GoogleTask[];
  mailConnected: boolean;
  unread: number;
  /** The senders of the latest unread messages, newest first. */
  mail: { from: string }[];
}

export function googleLists(): GoogleLists {
  return { events: [], tasks: [], mailConnected: false, unread: 0, mail: [] };
}
