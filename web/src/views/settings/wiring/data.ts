// What the data page does: the backup and Markdown exports, the import, and
// the saved templates. The trash is the store's own (`restore`).
import { agoText } from '../../../model/dates';
import { toast } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { exportMarkdown, openExport, pickImportFile } from '../../../backup';
import { deleteTemplate as trashTemplate, restoreTemplate, thingsText, userTemplates } from '../../../templates/templates';

export interface TemplateRow {
  id: string;
  name: string;
  icon: string;
  color: string;
  /** "<una cosa or n cosas> · guardada <age>" */
  sub: string;
}

export interface DataWiring {
  /** Opens the export dialog with every part chosen. */
  exportBackup: (() => void) | null;
  /** Starts the import: the file chooser, then its dialog. */
  importBackup: (() => void) | null;
  /** Saves the Markdown export. */
  exportMarkdown: (() => void) | null;
  templates: TemplateRow[];
  deleteTemplate(id: string): void;
}

/** Deletes a saved template, with a toast that brings it back. */
export function deleteTemplate(id: string): void {
  const tpl = appStore.getState().data.templates[id];
  if (!tpl || tpl.deleted) return;
  trashTemplate(id);
  toast({ title: `Plantilla «${tpl.name}» eliminada`, actions: [{ label: 'Deshacer', run: () => restoreTemplate(id) }] });
}

export function useDataWiring(): DataWiring {
  useStore(appStore, (s) => s.data.templates);
  const templates = userTemplates().map((t) => {
    const rec = appStore.getState().data.templates[t.key];
    return {
      id: t.key,
      name: t.name,
      icon: t.icon,
      color: t.color,
      sub: `${thingsText(t.items.length)} · guardada ${agoText(rec?.createdAt ?? 0)}`,
    };
  });
  return {
    exportBackup: openExport,
    importBackup: () => void pickImportFile(),
    exportMarkdown: () => void exportMarkdown(),
    templates,
    deleteTemplate,
  };
}
