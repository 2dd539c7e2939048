// Record sets of a realistic shape for the benchmarks.
import { emptyData, recordMap } from '../src/model/data';
import { newItem } from '../src/model/item';
import type { AppData, Item } from '../src/model/types';

function item(i: number, listId: string, updatedAt: number, text: string): Item {
  return newItem({
    id: `i${i.toString(36).padStart(8, '0')}x`,
    listId,
    title: `Tarea número ${i} ${text}`,
    done: i % 3 === 0,
    status: i % 3 === 0 ? 'done' : 'todo',
    due: '2025-06-10',
    time: '09:30',
    prio: i % 4,
    desc: text,
    subs: [{ t: 'paso uno', done: false }],
    createdAt: updatedAt,
    updatedAt,
    tags: ['casa'],
  });
}

/** `n` items in 100 lists; `seed` shifts the times so two sets differ in about half their records. */
export function recordSet(n: number, seed: number, descLength = 40): AppData {
  const data = emptyData();
  const text = 'x'.repeat(descLength);
  for (let l = 0; l < 100; l++) {
    const id = `l${l.toString(36).padStart(8, '0')}x`;
    data.lists[id] = { id, name: `Lista ${l}`, type: 'tareas', icon: 'listTodo', color: 'violeta', folderId: null, order: l, updatedAt: 1 };
  }
  const lists = Object.keys(data.lists);
  const items = recordMap<Item>();
  for (let i = 0; i < n; i++) {
    items[item(i, '', 0, '').id] = item(i, lists[i % 100]!, 1_750_000_000_000 + ((i * 7 + seed) % 2 === 0 ? seed : 0), text);
  }
  data.items = items;
  return data;
}
