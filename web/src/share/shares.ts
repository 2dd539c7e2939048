// The share records in the store: reading them, my share name, titles, and
// writing a change (stamped, so it also travels through the store file and
// the Drive sync).
import { cleanText } from '../model/sanitize';
import { getRecord } from '../model/data';
import type { AppData, Share } from '../model/types';
import { appStore } from '../store/appStore';
import { putRecord, readRecord, stampFor } from '../store/records';
import type { ShareKind } from './labels';

export const NAME_MAX = 60;

/** A display name: control characters removed, trimmed, at most 60 characters. */
export function cleanName(value: unknown): string {
  return typeof value === 'string' ? cleanText(value.replace(/[\u0000-\u001f\u007f]/g, '').trim(), NAME_MAX).trim() : '';
}

/** The name I show to others: the setting, else the account name. */
export function myShareName(state = appStore.getState()): string {
  return cleanName(state.settings.shareName?.trim() || state.account?.name || '');
}

export function shareById(id: string, data: AppData = appStore.getState().data): Share | undefined {
  return getRecord(data.shares, id);
}

/** The active share (not deleted, with a service id) of a local record. */
export function activeShareOf(data: AppData, kind: ShareKind, localId: string): Share | undefined {
  return Object.values(data.shares).find(
    (s) => !s.deleted && s.status === 'active' && !!s.sid && s.kind === kind && s.localId === localId,
  );
}

/** The share's title from its local record, else the stored one. */
export function shareTitle(data: AppData, kind: ShareKind, localId: string, stored = ''): string {
  if (kind === 'note') {
    const note = getRecord(data.notes, localId);
    return note ? note.title || 'Nota sin título' : stored || 'Nota sin título';
  }
  if (kind === 'list') return getRecord(data.lists, localId)?.name || stored;
  return getRecord(data.items, localId)?.title || stored;
}

/** Changes a share and stamps it; an unknown id changes nothing. */
export function updateShare(id: string, change: (prev: Share) => Partial<Share>): Share | null {
  const prev = readRecord('shares', id);
  if (!prev) return null;
  const next: Share = { ...prev, ...change(prev), id: prev.id, updatedAt: stampFor(prev) };
  putRecord('shares', next);
  return next;
}
