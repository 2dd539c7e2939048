// The small form that adds a task, reminder, meeting or note on a day of the
// calendar, opened at the pointer or at the button that opened it.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { REMIND, TYPES } from '../../model/constants';
import type { ListType } from '../../model/types';
import { addItem, addList, addNote, go, toast } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { ChoiceSelect } from '../../ui/controls';
import { Icon } from '../../ui/Icon';
import { TimeField } from '../../ui/TimeField';
import { capital, longDate } from './calendarDates';

export interface AddAt {
  day: string;
  /** The hour row's label, or empty without a time. */
  time: string;
  /** The point, relative to the calendar view. */
  x: number;
  y: number;
  /** Where the popover's bottom goes when it is placed above the point. */
  ay: number;
}

type Kind = ListType | 'nota';

const KINDS: readonly [Kind, string][] = [
  ['tareas', 'Tarea'],
  ['recordatorios', 'Recordatorio'],
  ['reuniones', 'Reunión'],
  ['nota', 'Nota'],
];

const EDGE = 8;
const SPARE = 48;

function liveLists(type: ListType) {
  return Object.values(appStore.getState().data.lists)
    .filter((l) => l.deleted !== true && l.type === type)
    .sort((a, b) => a.order - b.order);
}

export function CalendarAddPopover({ at, onClose }: { at: AddAt; onClose: () => void }) {
  const [kind, setKind] = useState<Kind>(at.time ? 'recordatorios' : 'tareas');
  const [title, setTitle] = useState('');
  const [time, setTime] = useState(at.time);
  const [remind, setRemind] = useState('10 min antes');
  const [chosen, setChosen] = useState('');
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const box = useRef<HTMLDivElement>(null);
  const field = useRef<HTMLInputElement>(null);
  useStore(appStore, (s) => s.data.lists);

  useLayoutEffect(() => {
    const el = box.current!;
    const view = el.offsetParent as HTMLElement | null;
    const width = view?.clientWidth ?? window.innerWidth;
    const height = view?.clientHeight ?? window.innerHeight;
    const left = Math.min(Math.max(EDGE, at.x - el.offsetWidth / 2), Math.max(EDGE, width - el.offsetWidth - EDGE));
    const below = at.y + EDGE;
    const top = below + el.offsetHeight + SPARE <= height ? below : Math.max(EDGE, at.ay - EDGE - el.offsetHeight);
    setPlace({ left, top });
  }, [at]);

  // Only once placed: a field that is still hidden takes no focus.
  const placed = place !== null;
  useEffect(() => {
    if (placed) field.current?.focus();
  }, [placed]);

  useEffect(() => {
    const press = (e: PointerEvent) => {
      if (box.current && !box.current.contains(e.target as Node)) onClose();
    };
    document.addEventListener('pointerdown', press, true);
    return () => document.removeEventListener('pointerdown', press, true);
  }, [onClose]);

  const label = longDate(at.day);
  const isNote = kind === 'nota';
  const lists = isNote ? [] : liveLists(kind);
  const blank = !title.trim();

  const add = (more: boolean) => {
    if (blank) {
      field.current?.focus();
      return;
    }
    if (isNote) {
      const id = addNote({ title: title.trim(), day: at.day });
      onClose();
      if (more) go('note:' + id);
      return;
    }
    let listId = lists.find((l) => l.id === chosen)?.id ?? lists[0]?.id;
    if (!listId) {
      const type = TYPES[kind];
      listId = addList({ name: type.name, type: kind, icon: type.icon, color: type.color, folderId: null });
      toast({ title: `Creé la lista «${type.name}»`, body: 'Ahí va a quedar lo que agregues de este tipo.' });
    }
    const item = addItem(listId, title, { due: at.day, time, remind: time && kind !== 'tareas' ? remind : 'none' });
    onClose();
    if (more && item) appStore.setState({ taskOpen: item.id, pop: null });
  };

  return (
    <div
      ref={box}
      class="cal-add"
      role="dialog"
      aria-label={`Agregar algo al ${label}`}
      style={place ? { left: place.left + 'px', top: place.top + 'px' } : { visibility: 'hidden' }}
      onClick={(e) => e.stopPropagation()}
      onKeyDown={(e) => {
        if (e.key !== 'Escape') return;
        e.preventDefault();
        e.stopPropagation();
        onClose();
      }}
    >
      <div class="cal-add-head">
        <Icon name="calendar" size={16} />
        <strong>{capital(label)}</strong>
        <small>Esc para cerrar</small>
      </div>
      <input
        ref={field}
        value={title}
        maxLength={500}
        placeholder={isNote ? 'Título de la nota' : 'Qué querés agregar'}
        aria-label={isNote ? 'Título de la nota' : 'Qué querés agregar'}
        onInput={(e) => setTitle(e.currentTarget.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') {
            e.preventDefault();
            add(false);
          }
        }}
      />
      <div class="segmented full" role="radiogroup" aria-label="Qué es">
        {KINDS.map(([value, text]) => (
          <button
            key={value}
            type="button"
            role="radio"
            aria-checked={kind === value}
            class={kind === value ? 'seg on' : 'seg'}
            onClick={() => {
              setKind(value);
              setChosen('');
              field.current?.focus();
            }}
          >
            <span>{text}</span>
          </button>
        ))}
      </div>
      {isNote ? (
        <p class="cal-add-note">Queda con esta fecha en el calendario y, como siempre, en Notas.</p>
      ) : (
        <div class="cal-add-chips">
          <label class="cal-chip">
            <Icon name="clock" size={14} />
            <span>{time || 'Sin hora'}</span>
            <TimeField label="Hora" value={time} onChange={setTime} />
          </label>
          {time && (
            <button type="button" class="icon-btn small" aria-label="Quitar la hora" title="Quitar la hora" onClick={() => setTime('')}>
              <Icon name="x" size={14} />
            </button>
          )}
          {time && kind !== 'tareas' && <ChoiceSelect label="Aviso" value={remind} options={REMIND.map((c) => [c.value, c.label] as const)} onChange={setRemind} />}
          {lists.length > 1 ? (
            <ChoiceSelect label="Lista" value={chosen || lists[0]!.id} options={lists.map((l) => [l.id, l.name] as const)} onChange={setChosen} />
          ) : (
            <span class="cal-chip">{lists.length ? lists[0]!.name : `Se crea la lista «${TYPES[kind].name}»`}</span>
          )}
        </div>
      )}
      <div class="cal-add-actions">
        <button type="button" class="btn small" disabled={blank} onClick={() => add(true)}>
          Más opciones
        </button>
        <button type="button" class="btn primary small" disabled={blank} onClick={() => add(false)}>
          Agregar
        </button>
      </div>
    </div>
  );
}
