// The colour theme: following the system, dark or light.
import { isMac, winName } from '../../../bridge/host';
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import type { Settings } from '../../../store/types';
import { ChoiceCards } from './ChoiceCards';

type Theme = Settings['theme'];

const art = (theme: Theme) => <span class={'theme-art ' + theme} aria-hidden="true" />;

export function ThemeCards() {
  const theme = useStore(appStore, (s) => s.settings.theme);
  const cards = [
    { value: 'system', title: 'Sistema', desc: 'Sigue a ' + (isMac ? 'macOS' : winName), art: art('system') },
    { value: 'dark', title: 'Oscuro', desc: 'Vidrio oscuro, texto blanco', art: art('dark') },
    { value: 'light', title: 'Claro', desc: 'Vidrio claro, texto negro', art: art('light') },
  ] as const;
  return <ChoiceCards<Theme> label="Tema" cards={cards} value={theme} onChange={(t) => setSettings({ theme: t })} />;
}
