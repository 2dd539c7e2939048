// Everything in one Markdown file, for reading.
import type { AppData } from '../model/types';
import { toast } from '../store/actions';
import { appStore } from '../store/appStore';
import { htmlToText } from '../ui/htmlToText';
import { markdownFileName } from './fileName';
import { downloadFile } from './files';

export function markdownText(data: AppData): string {
  const lines = ['# Brisel', ''];
  for (const note of Object.values(data.notes)) {
    if (note.deleted) continue;
    lines.push('## ' + (note.title || 'Sin título'), '', htmlToText(note.html), '');
  }
  const items = Object.values(data.items).filter((i) => !i.deleted);
  for (const list of Object.values(data.lists)) {
    if (list.deleted) continue;
    lines.push('## ' + list.name, '');
    for (const i of items) {
      if (i.listId !== list.id) continue;
      const due = i.due ? ' (' + i.due + ')' : '';
      const tags = (i.tags ?? []).map((t) => ' #' + t).join('');
      lines.push('- [' + (i.done ? 'x' : ' ') + '] ' + i.title + due + tags);
    }
    lines.push('');
  }
  return lines.join('\n');
}

export async function exportMarkdown(): Promise<void> {
  try {
    const name = await downloadFile(markdownFileName(), markdownText(appStore.getState().data), 'text/markdown');
    toast({ title: 'Exportado para leer', body: 'Se guardó como ' + name + '.' });
  } catch (error) {
    toast({ title: 'No se pudo guardar el archivo', body: String(error) });
  }
}
