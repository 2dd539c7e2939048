// The selected day under the month grid: items as full rows, notes as entries.
import { getRecord } from '../../model/data';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { Icon } from '../../ui/Icon';
import { ItemRow } from '../lists/ItemRow';
import { dragSource } from './calDrag';
import { capital, dayOfMonth, longDate, weekdayName } from './calendarDates';
import { CalEntryButton } from './CalEntryButton';
import type { CalEntry } from './calendarEntries';

export function DayList({ day, entries, onAdd }: { day: string; entries: readonly CalEntry[]; onAdd: (e: MouseEvent) => void }) {
  const items = useStore(appStore, (s) => s.data.items);
  return (
    <section class="cal-daylist">
      <h4>
        {capital(longDate(day))} <span class="count">{entries.length}</span>
      </h4>
      {entries.map((entry) => {
        const item = entry.kind === 'item' ? getRecord(items, entry.id) : undefined;
        if (!item) return <CalEntryButton key={entry.key} entry={entry} />;
        return (
          <div key={entry.key} class="cal-row" {...dragSource('item', item.id)}>
            <ItemRow item={item} showList stay />
          </div>
        );
      })}
      <button type="button" class="btn small cal-daylist-add" onClick={(e) => onAdd(e)}>
        <Icon name="plus" size={14} />
        Agregar algo al {weekdayName(day)} {dayOfMonth(day)}
      </button>
    </section>
  );
}
