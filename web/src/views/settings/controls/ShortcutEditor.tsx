// The keyboard shortcuts. A click records a new one: the main window turns
// the next key press into it (or Escape stops).
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { SettingRow } from '../../../ui/controls';
import { KeyCaps } from '../../../ui/KeyCaps';
import { SHORTCUT_ROWS } from '../../../store/settings';

export function ShortcutEditor() {
  const shortcuts = useStore(appStore, (s) => s.settings.shortcuts);
  const recording = useStore(appStore, (s) => s.recording);
  const note = useStore(appStore, (s) => s.shortcutNote);
  return (
    <div class="shortcut-editor">
      {SHORTCUT_ROWS.map(([key, label]) => {
        const on = recording === key;
        return (
          <SettingRow key={key} title={label}>
            <button
              type="button"
              class={on ? 'shortcut-btn recording' : 'shortcut-btn'}
              aria-label={'Cambiar atajo: ' + label}
              aria-pressed={on}
              onClick={() => appStore.setState({ recording: on ? null : key })}
            >
              {on ? 'Presioná la combinación…' : <KeyCaps shortcut={shortcuts[key]} />}
            </button>
          </SettingRow>
        );
      })}
      {note && (
        <p class="shortcut-note" role="status">
          {note}
        </p>
      )}
    </div>
  );
}
