// Opening the dialogs the palette and the tag views ask for.
import { TYPES } from '../model/constants';
import { getRecord } from '../model/data';
import { appStore } from '../store/appStore';

export function openListEditor(listId?: string): void {
  const s = appStore.getState();
  const list = listId ? getRecord(s.data.lists, listId) : undefined;
  const modal = list
    ? { type: 'list', editId: list.id, name: list.name, ltype: list.type, icon: list.icon, color: list.color, folderId: list.folderId, tpl: null, autoName: false, iconSet: true, colorSet: true, addingFolder: false }
    : { type: 'list', name: '', ltype: 'personalizada', icon: TYPES.personalizada.icon, color: TYPES.personalizada.color, folderId: null, tpl: null, autoName: true, iconSet: false, colorSet: false, addingFolder: false };
  appStore.setState({ modal, pop: null, palette: null });
}

export function openNewTag(name = '', color = 'violeta', icon = ''): void {
  appStore.setState({ modal: { type: 'newTag', name, color, icon }, pop: null, palette: null });
}
