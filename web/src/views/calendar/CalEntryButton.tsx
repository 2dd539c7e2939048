// One entry of the calendar: title and second line in its colour; opens the
// item's sheet in place or the note in its editor; draggable.
import { colorVars } from '../../model/constants';
import { appStore } from '../../store/appStore';
import { go } from '../../store/actions';
import { Icon } from '../../ui/Icon';
import { dragSource } from './calDrag';
import type { CalEntry } from './calendarEntries';

export function openEntry(entry: CalEntry): void {
  if (entry.kind === 'item') appStore.setState({ taskOpen: entry.id, pop: null });
  else go('note:' + entry.id);
}

export function CalEntryButton({ entry }: { entry: CalEntry }) {
  return (
    <button
      type="button"
      class={'cal-entry' + (entry.kind === 'note' ? ' note' : '') + (entry.done ? ' done' : '')}
      style={entry.color ? colorVars(entry.color) : undefined}
      title={entry.sub ? `${entry.title} · ${entry.sub}` : entry.title}
      onClick={(e) => {
        e.stopPropagation();
        openEntry(entry);
      }}
      {...dragSource(entry.kind, entry.id)}
    >
      <span class="cal-entry-title">
        {entry.kind === 'note' && <Icon name="fileText" size={13} />}
        {entry.title}
      </span>
      <small>{entry.sub}</small>
    </button>
  );
}
