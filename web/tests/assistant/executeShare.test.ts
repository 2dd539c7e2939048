import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { emptyData } from '../../src/model/data';
import type { Contact, List } from '../../src/model/types';
import { shareCommand } from '../../src/assistant/executeShare';
import { pickCandidates } from '../../src/modals/SharePicker';
import { appStore, initialState } from '../../src/store/appStore';

const list = (id: string, name: string): List => ({ id, name, type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: 1 });
const contact = (id: string, first: string, last: string, phone = ''): Contact => ({
  id, first, last, company: '', email: '', phone, desc: '', createdAt: 1, updatedAt: 1,
});

beforeEach(() => {
  vi.stubEnv('VITE_SHARING_URL', 'https://svc.test');
  vi.stubEnv('VITE_SHARING_KEY', 'publishable');
  const data = emptyData();
  for (const l of [list('lcompras01', 'Compras casa'), list('lcompras02', 'Compras oficina'), list('lviaje0001', 'Viaje')]) data.lists[l.id] = l;
  data.contacts.canabel001 = contact('canabel001', 'Ana', 'Bel', '+54 11 5555');
  appStore.setState({ ...initialState(), loaded: true, stage: 'app', data, hidden: true });
});
afterEach(() => vi.unstubAllEnvs());

const share = (what: string, to = 'Ana', type: 'list' | null = null) => shareCommand({ kind: 'share', what, type, to, role: 'view' });

describe('shareCommand', () => {
  it('one clear match opens the share dialog for the contact, the panel shown', () => {
    expect(share('viaje')).toEqual({ ok: true, word: 'Compartir', detail: 'Viaje con Ana Bel' });
    expect(appStore.getState().modal).toEqual({
      type: 'share', kind: 'list', localId: 'lviaje0001', to: { name: 'Ana Bel', phone: '+54 11 5555' }, role: 'view',
    });
    expect(appStore.getState().hidden).toBe(false);
  });

  it('two equally good titles open the picker', () => {
    expect(share('compras', 'Juan', 'list')).toEqual({ ok: true, word: 'Compartir', detail: 'Elegí qué compartirle a Juan' });
    expect(appStore.getState().modal).toEqual({ type: 'sharePick', to: { name: 'Juan' }, q: 'compras', role: 'view' });
  });

  it('the picker offers what matches, items only while searching', () => {
    expect(pickCandidates(appStore.getState().data, 'compras').map((c) => c.id)).toEqual(['lcompras01', 'lcompras02']);
    expect(pickCandidates(appStore.getState().data, '').length).toBe(3);
  });
});
