// The assistant's "share" order: find the person and the record, then open
// the share dialog (one clear match) or the picker.
import type { Command } from './command';
import { done, failed, type CommandOutcome } from './outcome';
import { allContacts, fullName, searchContacts } from '../contacts/contacts';
import { normalize } from '../lang/normalize';
import { getRecord } from '../model/data';
import type { AppData } from '../model/types';
import { appStore } from '../store/appStore';
import { sharingConfigured, sharingReady } from '../share/config';
import type { ShareKind } from '../share/labels';
import { openShareDialog, openSharePicker, type Recipient } from '../share/open';

type ShareOrder = Extract<Command, { kind: 'share' }>;

function recipient(data: AppData, name: string): Recipient {
  const wanted = normalize(name.trim());
  const matches = searchContacts(allContacts(data), name).filter((c) => {
    const full = normalize(fullName(c));
    return full === wanted || full.startsWith(wanted + ' ') || normalize(c.first) === wanted;
  });
  const chosen = matches.length === 1 ? matches[0] : matches.find((c) => normalize(fullName(c)) === wanted);
  if (!chosen) return { name };
  const out: Recipient = { name: fullName(chosen) || name };
  if (chosen.email) out.email = chosen.email;
  if (chosen.phone) out.phone = chosen.phone;
  return out;
}

function score(title: string, what: string): number {
  const t = normalize(title);
  if (!t || !what) return 0;
  if (t === what) return 3;
  if (t.startsWith(what)) return 2;
  if (t.includes(what) || (what.length >= 4 && what.includes(t))) return 1;
  return 0;
}

interface Candidate {
  kind: ShareKind;
  id: string;
  title: string;
}

function candidates(data: AppData, type: ShareOrder['type']): Candidate[] {
  const withMe = new Set(
    Object.values(data.shares)
      .filter((s) => !s.deleted && !s.mine)
      .map((s) => s.kind + ':' + s.localId),
  );
  const out: Candidate[] = [];
  if (!type || type === 'list') for (const l of Object.values(data.lists)) if (!l.deleted) out.push({ kind: 'list', id: l.id, title: l.name });
  if (!type || type === 'note') for (const n of Object.values(data.notes)) if (!n.deleted) out.push({ kind: 'note', id: n.id, title: n.title });
  if (!type || type === 'item') {
    for (const i of Object.values(data.items)) {
      const list = getRecord(data.lists, i.listId);
      if (!i.deleted && list && !list.deleted) out.push({ kind: 'item', id: i.id, title: i.title });
    }
  }
  return out.filter((c) => !withMe.has(c.kind + ':' + c.id));
}

export function shareCommand(order: ShareOrder): CommandOutcome {
  const state = appStore.getState();
  if (!sharingReady(state)) {
    return failed(
      'No disponible',
      sharingConfigured() ? 'Para compartir, primero terminá de configurar Brisel.' : 'Compartir todavía no está disponible en esta versión de Brisel.',
    );
  }
  const to = recipient(state.data, order.to);
  const what = normalize(order.what.trim());
  const scored = candidates(state.data, order.type).map((c) => ({ c, s: score(c.title, what) }));
  const best = Math.max(0, ...scored.map((x) => x.s));
  const top = best > 0 ? scored.filter((x) => x.s === best).map((x) => x.c) : [];
  appStore.setState({ hidden: false, collapsed: false, revealed: true });
  if (top.length === 1) {
    const only = top[0]!;
    openShareDialog(only.kind, only.id, to, order.role);
    return done('Compartir', only.title + ' con ' + to.name);
  }
  openSharePicker(to, order.what, order.role);
  return done('Compartir', 'Elegí qué compartirle a ' + to.name);
}
