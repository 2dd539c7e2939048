// Orders that open something in the panel: a view, the search, an e-mail draft.
import { aiErrorText, draftEmail, hasAi } from '../ai';
import { errorText } from '../ai/errorText';
import { normalize } from '../lang';
import { getRecord } from '../model/data';
import { go } from '../store/actions';
import { appStore } from '../store/appStore';
import { requestScreen, type EmailModal } from '../store/screens';
import { tagIndex } from '../tags/tagModel';
import type { Command } from './command';
import { textOf } from './executeItems';
import { emailAddressOf } from '../google/mail';
import { allContacts } from '../contacts/contacts';
import { done, failed, type CommandOutcome } from './outcome';

type Of<K extends Command['kind']> = Extract<Command, { kind: K }>;

const FIXED_VIEWS = new Set(['today', 'notes', 'tasks', 'calendar', 'focus', 'contacts', 'tags', 'shared', 'settings', 'clouds']);

const spaced = (text: string) => text.replace(/-/g, ' ');

function findTag(name: string): string | null {
  const entries = tagIndex(appStore.getState().data);
  const same = entries.find((e) => normalize(e.name) === name);
  return (same ?? entries.find((e) => spaced(normalize(e.name)) === spaced(name)))?.name ?? null;
}

function liveRecord<T extends { deleted?: boolean }>(map: Record<string, T>, id: string): T | undefined {
  const record = getRecord(map, id);
  return record && record.deleted !== true ? record : undefined;
}

/** The view an order names, with its label; null when it names nothing the user has. */
function resolveView(view: string, label: string): { view: string; label: string } | null {
  const data = appStore.getState().data;
  if (view.startsWith('tag:')) {
    const tag = findTag(view.slice(4));
    return tag ? { view: 'tag:' + tag, label: '#' + tag } : null;
  }
  if (view.startsWith('list:')) {
    const list = liveRecord(data.lists, view.slice(5));
    return list ? { view, label: label || list.name } : null;
  }
  if (view.startsWith('note:')) {
    const note = liveRecord(data.notes, view.slice(5));
    return note ? { view, label: label || note.title || 'Nota' } : null;
  }
  return FIXED_VIEWS.has(view) ? { view, label } : null;
}

function missingView(view: string, label: string): string {
  if (view.startsWith('tag:')) return `No tenés un canal #${view.slice(4)}.`;
  if (view.startsWith('list:')) return label ? `No tenés una lista «${label}».` : 'No tenés esa lista.';
  if (view.startsWith('note:')) return 'No tenés esa nota.';
  return 'Esa parte de Brisel no existe.';
}

export function executeView(command: Of<'view'>): CommandOutcome {
  const view = textOf(command.view);
  const label = textOf(command.label);
  const found = resolveView(view, label);
  if (!found) return failed('No encontré', missingView(view, label));
  appStore.setState({ hidden: false, quiet: false, collapsed: false });
  go(found.view);
  return done('Abierto', found.label);
}

export function executeSearch(command: Of<'search'>): CommandOutcome {
  const q = textOf(command.q);
  appStore.setState({ hidden: false, quiet: false });
  requestScreen({ kind: 'palette', q });
  return done('Buscando', q);
}


function updateEmailModal(patch: Partial<EmailModal>): void {
  appStore.setState((s) => {
    const modal = s.modal as EmailModal | null;
    return modal?.type === 'email' ? { modal: { ...modal, ...patch } } : null;
  });
}

async function fillDraft(recipient: string, about: string): Promise<void> {
  let result;
  try {
    result = await draftEmail(recipient, about);
  } catch (error) {
    result = { ok: false as const, error: errorText(error) };
  }
  if (result.ok) updateEmailModal({ subject: result.value.subject, body: result.value.body, loading: false });
  else updateEmailModal({ body: about, loading: false, note: aiErrorText(result.error) });
}

export function executeEmail(command: Of<'email'>): CommandOutcome {
  const recipient = textOf(command.to);
  const about = textOf(command.about);
  if (!recipient) return failed('No entendí', '');
  const to = emailAddressOf(recipient, allContacts(appStore.getState().data)) ?? recipient;
  const withAi = hasAi();
  const modal: EmailModal = { type: 'email', to, subject: '', body: '', loading: withAi, note: '' };
  appStore.setState({ modal, hidden: false, quiet: false, pop: null });
  if (withAi) void fillDraft(recipient, about);
  return done('Borrador', `Correo para ${to}: revisalo antes de enviar`);
}
