// The records of the user's content. Every collection maps a record's id to
// the record; all values are plain JSON.

export type ListType =
  | 'tareas'
  | 'recordatorios'
  | 'reuniones'
  | 'rutinas'
  | 'alimentacion'
  | 'trabajos'
  | 'cobros'
  | 'economia'
  | 'personalizada';

export type Device = 'mac' | 'win';
export type Status = 'todo' | 'doing' | 'done';

/** What every record carries. */
export interface BaseRecord {
  id: string;
  updatedAt: number;
  deleted?: boolean;
}

export interface Folder extends BaseRecord {
  name: string;
  open: boolean;
  order: number;
}

export interface List extends BaseRecord {
  name: string;
  type: ListType;
  icon: string;
  color: string;
  folderId: string | null;
  order: number;
}

export interface Subtask {
  t: string;
  done: boolean;
}

export type FileProvider = 'gdrive' | 'onedrive' | 'dropbox' | 'icloud';
export type FileKind = 'file' | 'sheet' | 'image' | 'fileText';

export interface FileLink {
  provider: FileProvider;
  name: string;
  kind: FileKind;
  url: string;
}

export interface Item extends BaseRecord {
  listId: string;
  title: string;
  done: boolean;
  status: Status;
  due: string | null;
  time: string;
  prio: number;
  desc: string;
  subs: Subtask[];
  files: FileLink[];
  amount: number | null;
  client: string;
  contactId?: string;
  kind: 'in' | 'out';
  cat: string;
  meal: string;
  repeat: string;
  log: string[];
  link: string;
  people: number;
  remind: string;
  device: Device;
  createdAt: number;
  tags?: string[];
  goal?: number;
  unit?: string;
  counts?: Record<string, number>;
  nudge?: number;
}

export interface Note extends BaseRecord {
  title: string;
  html: string;
  pinned: boolean;
  listId: string | null;
  files: FileLink[];
  device: Device;
  createdAt: number;
  tags?: string[];
  day?: string;
}

export interface Contact extends BaseRecord {
  first: string;
  last: string;
  company: string;
  email: string;
  phone: string;
  desc: string;
  gid?: string;
  createdAt: number;
}

export interface ShareMember {
  [key: string]: unknown;
}

export interface ShareInvite {
  [key: string]: unknown;
}

export interface ShareNews {
  by: string;
  at: number;
  add?: boolean;
}

export interface Share extends BaseRecord {
  kind: 'note' | 'list' | 'item';
  localId: string;
  title: string;
  mine: boolean;
  sid?: string;
  token?: string;
  key?: string;
  role: 'owner' | 'edit' | 'view';
  myName?: string;
  ownerName?: string;
  members?: ShareMember[];
  invites?: ShareInvite[];
  status: 'active' | 'gone' | 'removed' | 'left';
  edited?: { by: string; at: number };
  news?: Record<string, ShareNews>;
  createdAt: number;
}

export interface TemplateItem {
  title: string;
  desc: string;
  subs: Subtask[];
  tags?: string[];
}

export interface Template extends BaseRecord {
  name: string;
  type: ListType;
  icon: string;
  color: string;
  items: TemplateItem[];
  createdAt: number;
}

export interface Tag extends BaseRecord {
  color: string;
  icon?: string;
}

/** A collection: a record's id to the record. */
export type RecordMap<T> = Record<string, T>;

export interface AppData {
  folders: RecordMap<Folder>;
  lists: RecordMap<List>;
  items: RecordMap<Item>;
  notes: RecordMap<Note>;
  contacts: RecordMap<Contact>;
  shares: RecordMap<Share>;
  templates: RecordMap<Template>;
  tags: RecordMap<Tag>;
}

export type CollectionName = keyof AppData;

/** The eight collections, in their fixed order. */
export const COLLECTIONS: readonly CollectionName[] = [
  'folders',
  'lists',
  'items',
  'notes',
  'contacts',
  'shares',
  'templates',
  'tags',
];
