// The list editor's state and what its choices do to it.
import { TYPES } from '../model/constants';
import { getRecord } from '../model/data';
import type { ListType } from '../model/types';
import { addList, go, toast, updateList } from '../store/actions';
import { appStore } from '../store/appStore';
import { syncsAcrossDevices } from '../store/selectors';
import { applyTemplate, findTemplate, thingsText } from '../templates/templates';

export interface ListModal {
  type: 'list';
  editId?: string;
  name: string;
  ltype: ListType;
  icon: string;
  color: string;
  folderId: string | null;
  tpl: string | null;
  autoName: boolean;
  iconSet: boolean;
  colorSet: boolean;
  addingFolder: boolean;
}

/** The editor for an existing list, or for a new one when `listId` names none. */
export function listModalFor(listId?: string): ListModal {
  const list = listId ? getRecord(appStore.getState().data.lists, listId) : undefined;
  if (list && !list.deleted) {
    return { type: 'list', editId: list.id, name: list.name, ltype: list.type, icon: list.icon, color: list.color, folderId: list.folderId, tpl: null, autoName: false, iconSet: true, colorSet: true, addingFolder: false };
  }
  const t = TYPES.personalizada;
  return { type: 'list', name: '', ltype: 'personalizada', icon: t.icon, color: t.color, folderId: null, tpl: null, autoName: true, iconSet: false, colorSet: false, addingFolder: false };
}

export function openListEditor(listId?: string): void {
  appStore.setState({ modal: listModalFor(listId), pop: null, palette: null });
}

const nameIsFree = (m: ListModal) => m.autoName || !m.name.trim();

/** The name that a type suggests: "personalizada" suggests none. */
const typeName = (t: ListType) => (t === 'personalizada' ? '' : TYPES[t].name);

export function withType(m: ListModal, ltype: ListType): ListModal {
  const info = TYPES[ltype];
  const next: ListModal = { ...m, ltype, icon: m.iconSet ? m.icon : info.icon, color: m.colorSet ? m.color : info.color };
  if (nameIsFree(m)) Object.assign(next, { name: typeName(ltype), autoName: true });
  return next;
}

/** Picks a template (or, with null, goes back to a blank list). */
export function withTemplate(m: ListModal, key: string | null): ListModal {
  if (key == null) return { ...m, tpl: null, ...(m.autoName ? { name: '' } : {}) };
  const tpl = findTemplate(key);
  if (!tpl) return m;
  const next: ListModal = { ...m, tpl: key, ltype: tpl.type, icon: tpl.icon, color: tpl.color };
  if (nameIsFree(m)) Object.assign(next, { name: tpl.name, autoName: true });
  return next;
}

export function withName(m: ListModal, name: string): ListModal {
  return { ...m, name, autoName: false };
}

export const canSave = (m: ListModal) => m.name.trim() !== '';

/** Saves the editor: updates the list or creates it (with the template's items). */
export function saveListEditor(m: ListModal): void {
  if (!canSave(m)) return;
  const name = m.name.trim();
  const fields = { name, type: m.ltype, icon: m.icon, color: m.color, folderId: m.folderId };
  appStore.setState({ modal: null });
  if (m.editId) {
    updateList(m.editId, fields);
    toast('Lista actualizada');
    return;
  }
  const id = addList(fields);
  const tpl = m.tpl ? findTemplate(m.tpl) : undefined;
  if (tpl) applyTemplate(id, tpl.key);
  go('list:' + id);
  const count = tpl?.items.length ?? 0;
  toast({
    title: 'Lista «' + name + '» creada',
    body: count
      ? 'Con ' + thingsText(count) + ' de la plantilla, sin marcar.'
      : syncsAcrossDevices(appStore.getState())
        ? 'Ya aparece en tu panel en todos tus equipos.'
        : 'Ya aparece en tu panel.',
  });
}
