// The day layout: a "Sin hora" row and the 24 hour rows, each a drop target.
import type { JSX } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';
import { nowDate } from '../../lib/clock';
import { today } from '../../model/dates';
import { Icon } from '../../ui/Icon';
import { useDropTarget } from './calDrag';
import { CalEntryButton } from './CalEntryButton';
import type { CalEntry } from './calendarEntries';

export const HOURS: readonly string[] = Array.from({ length: 24 }, (_, h) => String(h).padStart(2, '0') + ':00');

/** The hour the list scrolls to: one before now on today, else 08:00. */
export function firstHour(day: string): number {
  return day === today() ? Math.max(0, nowDate().getHours() - 1) : 8;
}

export interface DayHoursProps {
  day: string;
  entries: readonly CalEntry[];
  /** The time of the open add popover ("" without a time), or null. */
  picked: string | null;
  onAdd: (time: string, e: JSX.TargetedMouseEvent<HTMLElement>, button?: boolean) => void;
}

function HourRow({ day, label, entries, mark, onAdd }: { day: string; label: string; entries: readonly CalEntry[]; mark: string; onAdd: DayHoursProps['onAdd'] }) {
  const [over, drop] = useDropTarget(day, label);
  return (
    <div class={'cal-hour' + mark + (over ? ' over' : '')} data-hour={label} onClick={(e) => onAdd(label, e)} {...drop}>
      <span class="cal-hour-label">{label}</span>
      <div class="cal-hour-entries">
        {entries.map((e) => (
          <CalEntryButton key={e.key} entry={e} />
        ))}
      </div>
    </div>
  );
}

export function DayHours({ day, entries, picked, onAdd }: DayHoursProps) {
  const [over, drop] = useDropTarget(day, '');
  const scroller = useRef<HTMLDivElement>(null);
  const current = day === today() ? nowDate().getHours() : -1;
  useLayoutEffect(() => {
    const row = scroller.current?.querySelector<HTMLElement>(`[data-hour="${HOURS[firstHour(day)]}"]`);
    if (row && scroller.current) scroller.current.scrollTop = row.offsetTop;
  }, [day]);
  const untimed = entries.filter((e) => !e.time);
  return (
    <div class="cal-day">
      <div class={'cal-untimed' + (over ? ' over' : '') + (picked === '' ? ' picked' : '')} {...drop}>
        <span class="cal-hour-label">Sin hora</span>
        <div class="cal-hour-entries">
          {untimed.map((e) => (
            <CalEntryButton key={e.key} entry={e} />
          ))}
        </div>
        <button type="button" class="btn small" onClick={(e) => onAdd('', e, true)}>
          <Icon name="plus" size={14} />
          Agregar
        </button>
      </div>
      <div class="cal-hours" ref={scroller}>
        {HOURS.map((label, h) => (
          <HourRow
            key={label}
            day={day}
            label={label}
            entries={entries.filter((e) => e.time && Number(e.time.slice(0, 2)) === h)}
            mark={(h === current ? ' now' : '') + (picked === label ? ' picked' : '')}
            onAdd={onAdd}
          />
        ))}
      </div>
    </div>
  );
}
