// Opening the dialogs the palette and the tag views ask for.
import { appStore } from '../store/appStore';

export { openListEditor } from '../modals/listEditor';

export function openNewTag(name = '', color = 'violeta', icon = ''): void {
  appStore.setState({ modal: { type: 'newTag', name, color, icon }, pop: null, palette: null });
}
