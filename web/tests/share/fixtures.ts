// Records and set-up shared by the share sync tests: a list with items, and
// the sharing service's address and key, a fixed clock and fake timers (the
// poll a sync schedules for later must not run into the next test).
import { afterEach, beforeEach, vi } from 'vitest';
import { setClock } from '../../src/lib/clock';
import { newItem } from '../../src/model/item';
import type { Item, List } from '../../src/model/types';
import { clearSyncState } from '../../src/share/syncState';

export const NOW = 1_800_000_000_000;

export function listNamed(id: string): List {
  return { id, name: 'Compras', type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: 0, updatedAt: NOW - 1000 };
}

export function itemOf(list: List, id: string, fields: Partial<Item> = {}): Item {
  return newItem({ id, listId: list.id, title: id, device: 'mac', createdAt: NOW - 1000, updatedAt: NOW - 1000, ...fields });
}

/** Before each test: the service answers through `answer` (a JSON value, null for an empty body, or a Response). */
export function useSharingService(answer: (name: string, args: Record<string, unknown>) => unknown): void {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    setClock(() => NOW);
    vi.stubEnv('VITE_SHARING_URL', 'https://svc.test');
    vi.stubEnv('VITE_SHARING_KEY', 'publishable');
    vi.stubGlobal(
      'fetch',
      vi.fn(async (url: string, init: RequestInit) => {
        const body = answer(url.split('/').pop()!, JSON.parse(String(init.body)));
        if (body instanceof Response) return body;
        return new Response(body === null || body === undefined ? '' : JSON.stringify(body), { status: 200 });
      }),
    );
    clearSyncState();
  });
  afterEach(() => {
    vi.clearAllTimers();
    vi.useRealTimers();
    setClock(null);
    vi.unstubAllEnvs();
    vi.unstubAllGlobals();
  });
}
