// What the capture window is offered, and what it sends back to the main window.

export interface ListRef {
  id: string;
  name: string;
}

export interface QuickOpen {
  lists: ListRef[];
  listId: string | null;
  shortcut: string;
  dark: boolean;
}

export interface CaptureEntry {
  kind: 'task' | 'note';
  text: string;
  listId: string | null;
}
