// The notification centre ("la campanita"): the notices, their actions and
// how a new one is told.
import { now as clockNow } from '../lib/clock';
import { newId } from '../model/data';
import { appStore } from '../store/appStore';
import { toast } from '../store/toasts';
import type { Notif } from '../store/types';
import { alertUser } from './alert';
import { dismissKeyed } from './keyedToasts';
import { reminderActions, weekActions, type NoticeAction } from './ownActions';
import { holdNotice } from './quiet';
import { isQuietNow } from './quietSchedule';
import { isOpenShareNotice } from '../store/retention';
import { whenText } from './timeTexts';

export type { NoticeAction } from './ownActions';
export type NoticeKind = Notif['kind'];
export type NoticeActionProvider = (n: Notif) => NoticeAction[];

const MAX_NOTICES = 400;

export const NOTICE_STYLE: Readonly<Record<NoticeKind, { icon: string; tone: string }>> = {
  reminder: { icon: 'clock', tone: 'ok' },
  update: { icon: 'download', tone: 'y' },
  share: { icon: 'share', tone: 'v' },
  accepted: { icon: 'users', tone: 'v' },
  invite: { icon: 'clock', tone: 'y' },
  info: { icon: 'bell', tone: 'n' },
};

const providers = new Map<NoticeKind, NoticeActionProvider[]>([
  ['reminder', [reminderActions]],
  ['info', [weekActions]],
]);

export function registerNotifActions(kind: NoticeKind, provider: NoticeActionProvider): void {
  providers.set(kind, [...(providers.get(kind) ?? []), provider]);
}

/** The notice's actions, computed now so they follow the current data. */
export function noticeActions(n: Notif): NoticeAction[] {
  return (providers.get(n.kind) ?? []).flatMap((provide) => provide(n));
}

export interface NewNotice {
  id?: string;
  kind: NoticeKind;
  title: string;
  body?: string;
  ref?: string;
  at?: number;
  done?: Notif['done'];
}

export interface NoticeOptions {
  /** Shown as a spoken toast (unless quiet hours hold it back). */
  say?: boolean;
  /** With `say`, the tone (when the sound setting is on); default true. */
  sound?: boolean;
}

/** Stores the notice first (replacing one with the same id) and, with `say`, tells it. */
export function addNotif(n: NewNotice, options: NoticeOptions = {}): Notif {
  const notice: Notif = { ...n, id: n.id ?? newId('n'), at: n.at ?? clockNow(), read: false, cleared: false };
  appStore.setState((s) => ({
    notifs: [notice, ...s.notifs.filter((x) => x.id !== notice.id)].slice(0, MAX_NOTICES),
  }));
  if (!options.say) return notice;
  if (isQuietNow(appStore.getState(), clockNow())) {
    holdNotice();
    return notice;
  }
  const acts = noticeActions(notice);
  toast({
    say: true,
    key: 'n:' + notice.id,
    title: notice.title,
    body: notice.body,
    actions: acts.length ? acts.map(({ label, run }) => ({ label, run })) : [{ label: 'Entendido', run: () => {} }],
    onClose: () => markNoticeRead(notice.id),
  });
  alertUser(options.sound !== false);
  return notice;
}

function changeNotices(change: (list: Notif[]) => Notif[]): void {
  appStore.setState((s) => ({ notifs: change(s.notifs) }));
}

export function markNoticeRead(id: string): void {
  const list = appStore.getState().notifs;
  if (!list.some((n) => n.id === id && !n.read)) return;
  changeNotices((l) => l.map((n) => (n.id === id ? { ...n, read: true } : n)));
}

export function markAllRead(): void {
  if (!appStore.getState().notifs.some((n) => !n.read)) return;
  changeNotices((l) => l.map((n) => (n.read ? n : { ...n, read: true })));
}

/** Every notice read and, except the open share notices, cleared from the list. */
export function clearNotices(): void {
  changeNotices((l) => l.map((n) => ({ ...n, read: true, cleared: n.cleared || !isOpenShareNotice(n) })));
}

/** "Borrar historial": deletes every notice but the open share notices. */
export function dropNotices(): void {
  changeNotices((l) => l.filter(isOpenShareNotice));
}

export function visibleNotices(list: readonly Notif[] = appStore.getState().notifs): Notif[] {
  return list.filter((n) => !n.cleared);
}

/** The bell's badge. */
export function unreadCount(list: readonly Notif[] = appStore.getState().notifs): number {
  return list.filter((n) => !n.cleared && !n.read).length;
}

export interface NoticeRow {
  id: string;
  icon: string;
  tone: string;
  title: string;
  sub: string;
  unread: boolean;
  acts: { key: string; label: string; pri?: boolean }[];
}

/** One notice as a row, under `when` (its time as the list shows it). */
export function noticeRow(n: Notif, when: string): NoticeRow {
  const style = Object.hasOwn(NOTICE_STYLE, n.kind) ? NOTICE_STYLE[n.kind] : NOTICE_STYLE.info;
  const outcome = n.done ? (n.done === 'accepted' ? 'Aceptado' : 'Rechazado') : n.body;
  return {
    id: n.id,
    icon: style.icon,
    tone: style.tone,
    title: n.title,
    sub: [when, outcome].filter(Boolean).join(' · '),
    unread: !n.read,
    acts: noticeActions(n).map(({ key, label, pri }) => ({ key, label, pri })),
  };
}

/** The rows of the notices menu. */
export function noticeRows(list: readonly Notif[] = appStore.getState().notifs, now: number = clockNow()): NoticeRow[] {
  return visibleNotices(list).map((n) => noticeRow(n, whenText(n.at, now)));
}

/** Marks the notice read, runs its action `key` and takes its toast away; unknown ids and keys do nothing. */
export function runNoticeAction(id: string, key: string): void {
  const notice = appStore.getState().notifs.find((n) => n.id === id);
  const action = notice && noticeActions(notice).find((a) => a.key === key);
  if (!action) return;
  markNoticeRead(id);
  action.run();
  dismissKeyed('n:' + id);
}
