// Files the user saves and picks: the download folder and the file chooser.
import { isDesktopHost } from '../bridge/host';
import { pickFile, saveDownload, type PickedFile } from '../bridge/native';
import { toast } from '../store/actions';
import { appStore } from '../store/appStore';
import { MAX_BACKUP_BYTES, parseBackup } from './parse';
import { PART_KEYS } from './parts';
import { importSummary } from './apply';

/**
 * Saves the text as a download named `name`; answers the name it got (in the
 * desktop host a numbered one when the download folder already has `name`).
 */
export async function downloadFile(name: string, text: string, mime: string): Promise<string> {
  if (isDesktopHost) return saveDownload(name, text);
  const url = URL.createObjectURL(new Blob([text], { type: mime }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 2000);
  return name;
}

function browserPick(): Promise<PickedFile | null> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.onchange = () => {
      const file = input.files?.[0];
      if (!file) return resolve(null);
      if (file.size > MAX_BACKUP_BYTES) return resolve({ name: file.name, size: file.size, text: null });
      void file.text().then((text) => resolve({ name: file.name, size: file.size, text }), () => resolve(null));
    };
    input.click();
  });
}

/** Opens the file chooser and, for a usable backup, the import dialog. */
export async function pickImportFile(): Promise<void> {
  let file: PickedFile | null;
  try {
    file = isDesktopHost ? await pickFile('Importar una copia', MAX_BACKUP_BYTES) : await browserPick();
  } catch {
    // A file that cannot be read is not a copy this program can use.
    file = { name: '', size: 0, text: '' };
  }
  if (!file) return;
  if (file.size > MAX_BACKUP_BYTES || file.text === null) {
    toast({ title: 'El archivo es demasiado grande', body: 'Elegí la copia que exportaste desde Brisel.' });
    return;
  }
  const copy = parseBackup(file.text);
  if (!copy) {
    toast({ title: 'Ese archivo no es una copia de Brisel', body: 'Elegí el archivo que exportaste desde Ajustes.' });
    return;
  }
  const sel = PART_KEYS.filter((k) => k !== 'settings' && importSummary(copy, k).n > 0);
  appStore.setState({ modal: { type: 'import', sel, copy, file: file.name.slice(0, 120) }, pop: null, palette: null });
}

/** Opens the export dialog with every part chosen. */
export function openExport(): void {
  appStore.setState({ modal: { type: 'export', sel: [...PART_KEYS] }, pop: null, palette: null });
}
