import { now } from '../lib/clock';
import { newId } from './data';
import type { Item } from './types';

/**
 * An item record with every field at its starting value; `fields` sets what
 * differs. Without them it gets a new id and the current time.
 */
export function newItem(fields: Pick<Item, 'listId' | 'title'> & Partial<Item>): Item {
  const { listId, title, ...rest } = fields;
  const at = now();
  return {
    id: newId('i'),
    listId,
    title,
    done: false,
    status: 'todo',
    due: null,
    time: '',
    prio: 0,
    desc: '',
    subs: [],
    files: [],
    amount: null,
    client: '',
    kind: 'out',
    cat: '',
    meal: '',
    repeat: '',
    log: [],
    link: '',
    people: 0,
    remind: 'none',
    device: 'win',
    createdAt: at,
    updatedAt: at,
    ...rest,
  };
}
