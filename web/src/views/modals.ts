// Opening the dialogs the palette and the tag views ask for.
import { openModal } from '../store/screens';

export { openListEditor } from '../modals/listEditor';

export function openNewTag(name = '', color = 'violeta', icon = ''): void {
  openModal({ type: 'newTag', name, color, icon });
}
