// Page "Inicio y atajos": start at login and the keyboard shortcuts.
import { isMac } from '../../../bridge/host';
import { AutostartSwitch, ShortcutEditor, StartCollapsedSwitch } from '../controls';
import { Section } from '../Section';

export function StartupPage() {
  return (
    <>
      <Section title="Al encender la computadora">
        <AutostartSwitch />
        <StartCollapsedSwitch />
      </Section>
      <Section
        title="Atajos de teclado"
        foot={'Los atajos funcionan aunque estés en otra app.' + ' Tienen que incluir Ctrl o Alt' + (isMac ? ' (⌘ u ⌥)' : '') + '.'}
      >
        <ShortcutEditor />
      </Section>
    </>
  );
}
