// The calendar: day, week and month layouts over the dated items and notes,
// adding from a day or an hour, and moving entries by drag and drop.
import type { JSX } from 'preact';
import { useCallback, useRef, useState } from 'preact/hooks';
import { getRecord } from '../../model/data';
import { colorVars } from '../../model/constants';
import { parseLocalDate, today, weekdayIndex } from '../../model/dates';
import { appStore } from '../../store/appStore';
import { closeDetail } from '../../store/actions';
import { useStore } from '../../store/createStore';
import { Segmented } from '../../ui/controls';
import { DetailHeader } from '../DetailHeader';
import { Icon } from '../../ui/Icon';
import { ItemSheet } from '../lists/ItemSheet';
import { useMinuteTick } from '../today/useMinuteTick';
import { useDropTarget } from './calDrag';
import { CalendarAddPopover, type AddAt } from './CalendarAddPopover';
import { addDay, CAL_HINTS, calMode, calRange, calTitle, capital, dayOfMonth, longDate, STEP_LABELS, stepDay, todayInView, WEEKDAY_SHORT, type CalMode } from './calendarDates';
import { calendarEntries, type CalEntry } from './calendarEntries';
import { CalEntryButton } from './CalEntryButton';
import { DayHours } from './DayHours';
import { DayList } from './DayList';
import '../../styles/calendar.css';

const MODES = [
  { value: 'day', label: 'Día' },
  { value: 'week', label: 'Semana' },
  { value: 'month', label: 'Mes' },
] as const;

type Opener = (day: string, time: string, e: JSX.TargetedMouseEvent<HTMLElement> | MouseEvent, button?: boolean) => void;

const setCal = (mode: CalMode, day: string) => appStore.setState({ cal: { mode, day } });

function WeekColumn({ day, entries, picked, onAdd }: { day: string; entries: readonly CalEntry[]; picked: boolean; onAdd: Opener }) {
  const [over, drop] = useDropTarget(day);
  const label = longDate(day);
  const cls = 'cal-col' + (day === today() ? ' today' : '') + (over ? ' over' : '') + (picked ? ' picked' : '');
  return (
    <div class={cls} data-day={day} onClick={(e) => onAdd(day, '', e)} {...drop}>
      <div class="cal-col-head">
        <span>{WEEKDAY_SHORT[weekdayIndex(parseLocalDate(day))]}</span>
        <strong>{dayOfMonth(day)}</strong>
      </div>
      {entries.map((e) => (
        <CalEntryButton key={e.key} entry={e} />
      ))}
      <button type="button" class="cal-col-add" aria-label={`Agregar algo al ${label}`} title={`Agregar algo al ${label}`} onClick={(e) => { e.stopPropagation(); onAdd(day, '', e, true); }}>
        <Icon name="plus" size={14} />
        <span class="cal-col-add-label">Agregar</span>
      </button>
    </div>
  );
}

function MonthCell({ day, entries, out, selected, onPick }: { day: string; entries: readonly CalEntry[]; out: boolean; selected: boolean; onPick: (day: string) => void }) {
  const [over, drop] = useDropTarget(day);
  const n = entries.length;
  const name = capital(longDate(day)) + (n ? `, ${n === 1 ? 'una cosa' : `${n} cosas`}` : '');
  const dots = n > 4 ? entries.slice(0, 3) : entries;
  const cls = 'cal-cell' + (out ? ' out' : '') + (day === today() ? ' today' : '') + (selected ? ' selected' : '') + (over ? ' over' : '');
  return (
    <button type="button" class={cls} data-day={day} aria-label={name} aria-pressed={selected} onClick={() => onPick(day)} {...drop}>
      <span class="cal-cell-day">{dayOfMonth(day)}</span>
      <span class="cal-dots">
        {dots.map((e) => (
          <span key={e.key} class={'cal-dot' + (e.kind === 'note' ? ' note' : '')} style={e.color ? colorVars(e.color) : undefined} />
        ))}
        {n > 4 && <span class="cal-more">+{n - 3}</span>}
      </span>
    </button>
  );
}

export function CalendarView() {
  useMinuteTick();
  const cal = useStore(appStore, (s) => s.cal);
  const data = useStore(appStore, (s) => s.data);
  const taskOpen = useStore(appStore, (s) => s.taskOpen);
  const top = useStore(appStore, (s) => s.settings.place === 'top');
  const [at, setAt] = useState<AddAt | null>(null);
  const root = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setAt(null), []);

  const sheet = taskOpen ? getRecord(data.items, taskOpen) : undefined;
  if (sheet && sheet.deleted !== true) return <ItemSheet item={sheet} />;

  const mode = calMode(cal.mode);
  const day = cal.day;
  const range = calRange(mode, day);
  const entries = calendarEntries(data, range[0]!, range[range.length - 1]!);
  const of = (d: string) => entries.get(d) ?? [];
  const { title, eyebrow } = calTitle(mode, day);
  const [prevLabel, nextLabel] = STEP_LABELS[mode];

  const open: Opener = (d, time, e, button) => {
    const box = root.current!.getBoundingClientRect();
    if (button) {
      const r = (e.currentTarget as HTMLElement).getBoundingClientRect();
      setAt({ day: d, time, x: r.left + r.width / 2 - box.left, y: r.bottom - box.top, ay: r.top - box.top });
    } else {
      setAt({ day: d, time, x: e.clientX - box.left, y: e.clientY - box.top, ay: e.clientY - box.top });
    }
  };
  const move = (nextMode: CalMode, nextDay: string) => {
    setAt(null);
    setCal(nextMode, nextDay);
  };

  return (
    <div class="detail-view cal-view" ref={root}>
      <DetailHeader
        title={title}
        eyebrow={eyebrow}
        onClose={closeDetail}
        actions={
          !top && (
            <button type="button" class="btn primary small" onClick={(e) => open(addDay(mode, day), '', e, true)}>
              <Icon name="plus" size={15} />
              Agregar
            </button>
          )
        }
      />
      <div class="cal-nav">
        <button type="button" class="icon-btn" aria-label={prevLabel} title={prevLabel} onClick={() => move(mode, stepDay(mode, day, -1))}>
          <Icon name="chevronLeft" />
        </button>
        <button type="button" class="btn small" disabled={todayInView(mode, day)} onClick={() => move(mode, today())}>
          Hoy
        </button>
        <button type="button" class="icon-btn" aria-label={nextLabel} title={nextLabel} onClick={() => move(mode, stepDay(mode, day, 1))}>
          <Icon name="chevronRight" />
        </button>
        <Segmented label="Vista del calendario" options={MODES} value={mode} onChange={(m) => move(m, day)} />
      </div>
      <p class="cal-hint">{CAL_HINTS[mode]}</p>
      <div class="detail-body cal-body">
        {mode === 'week' && (
          <div class="cal-week">
            {range.map((d) => (
              <WeekColumn key={d} day={d} entries={of(d)} picked={at?.day === d && !at.time} onAdd={open} />
            ))}
          </div>
        )}
        {mode === 'month' && (
          <>
            <div class="cal-month">
              {WEEKDAY_SHORT.map((w) => (
                <span key={w} class="cal-weekday">
                  {w}
                </span>
              ))}
              {range.map((d) => (
                <MonthCell key={d} day={d} entries={of(d)} out={d.slice(0, 7) !== day.slice(0, 7)} selected={d === day} onPick={(p) => move('month', p)} />
              ))}
            </div>
            <DayList day={day} entries={of(day)} onAdd={(e) => open(day, '', e, true)} />
          </>
        )}
        {mode === 'day' && <DayHours day={day} entries={of(day)} picked={at && at.day === day ? at.time : null} onAdd={(time, e, button) => open(day, time, e, button)} />}
      </div>
      {at && <CalendarAddPopover key={at.day + '|' + at.time} at={at} onClose={close} />}
    </div>
  );
}
