// The lists as the panel shows them: those outside a living folder first,
// then each folder that holds lists, with its lists.
import { getRecord } from '../model/data';
import type { AppData, Folder, List } from '../model/types';
import { activeFolders, activeLists } from '../store/selectors';

export interface PanelLists {
  loose: List[];
  folders: { folder: Folder; lists: List[] }[];
}

const cache = new WeakMap<AppData, PanelLists>();

export function panelListGroups(data: AppData): PanelLists {
  const cached = cache.get(data);
  if (cached) return cached;
  const lists = activeLists(data);
  const loose = lists.filter((l) => {
    const f = l.folderId ? getRecord(data.folders, l.folderId) : undefined;
    return !f || f.deleted === true;
  });
  const folders = activeFolders(data)
    .map((folder) => ({ folder, lists: lists.filter((l) => l.folderId === folder.id) }))
    .filter((g) => g.lists.length > 0);
  const groups = { loose, folders };
  cache.set(data, groups);
  return groups;
}

/** Every live list in the panel's order. */
export function panelLists(data: AppData): List[] {
  const { loose, folders } = panelListGroups(data);
  return [...loose, ...folders.flatMap((g) => g.lists)];
}
