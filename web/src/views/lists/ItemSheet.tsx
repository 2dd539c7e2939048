// The detail sheet of one item: every change is saved at once.
import { useState } from 'preact/hooks';
import { ECON_CATS, MEALS, REMIND, REPEAT, STATUS, WEEKDAY_NAMES } from '../../model/constants';
import { getRecord } from '../../model/data';
import { agoText, localDate, weekDates } from '../../model/dates';
import { habitGoal, streakDays } from '../../model/habits';
import type { Item, List } from '../../model/types';
import { deleteItem, restore, toast, toggleDone, toggleRoutineDay, updateItem } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { TagEditor } from '../../tags/TagEditor';
import { Icon } from '../../ui/Icon';
import { leaveOnEscape } from '../../ui/leaveOnEscape';
import { TimeField } from '../../ui/TimeField';
import { WhenField } from '../../ui/WhenField';
import { ChoiceSelect, PropRow } from '../../ui/controls';
import { ClientPicker } from './ClientPicker';
import { amountFromInput, amountInputText, goalFromInput, KIND_CHOICES, NUDGE_CHOICES, peopleFromInput, PRIO_CHOICES, sheetFields, type SheetField } from './fields';
import { FileLinksEditor } from './FileLinksEditor';
import { itemDone } from './listModel';

const close = () => appStore.setState({ taskOpen: null });
const choices = (list: readonly { value: string; label: string }[]) => list.map((c) => [c.value, c.label] as const);

function trash(item: Item): void {
  deleteItem(item.id);
  close();
  toast({ title: 'Se movió a la papelera', body: item.title, actions: [{ label: 'Deshacer', run: () => restore('item', item.id) }] });
}

function WeekLog({ item }: { item: Item }) {
  const today = localDate();
  const log = Array.isArray(item.log) ? item.log : [];
  return (
    <div class="week-log">
      {weekDates().map((date, i) => (
        <button
          key={date}
          type="button"
          class={'week-day' + (log.includes(date) ? ' lit' : '') + (date === today ? ' today' : '')}
          aria-label={WEEKDAY_NAMES[i]}
          aria-pressed={log.includes(date)}
          disabled={date > today}
          onClick={() => toggleRoutineDay(item.id, date)}
        >
          {WEEKDAY_NAMES[i]!.charAt(0).toUpperCase()}
        </button>
      ))}
      <span class="week-streak">
        <Icon name="flame" size={14} />
        {`${streakDays(log)} días`}
      </span>
    </div>
  );
}

function FieldControl({ field, item }: { field: SheetField; item: Item }) {
  const set = (patch: Partial<Item>) => updateItem(item.id, patch);
  switch (field) {
    case 'time':
      return <TimeField label="Hora" placeholder="Sin hora" value={item.time ?? ''} onChange={(time) => set({ time })} />;
    case 'prio':
      return <ChoiceSelect label="Prioridad" value={String(item.prio)} options={PRIO_CHOICES} onChange={(v) => set({ prio: Number(v) })} />;
    case 'amount': {
      const shown = amountInputText(item.amount);
      return (
        <input
          type="text"
          inputMode="decimal"
          aria-label="Monto"
          value={shown}
          onChange={(e) => {
            const amount = amountFromInput(e.currentTarget.value);
            // Text that is not a number changes nothing: the stored amount comes back.
            if (amount === undefined) e.currentTarget.value = shown;
            else set({ amount });
          }}
        />
      );
    }
    case 'client':
      return <ClientPicker item={item} />;
    case 'kind':
      return <ChoiceSelect label="Tipo" value={item.kind} options={KIND_CHOICES} onChange={(v) => set({ kind: v === 'in' ? 'in' : 'out' })} />;
    case 'cat':
      return <ChoiceSelect label="Categoría" value={item.cat} options={[['', 'Sin categoría'], ...ECON_CATS]} onChange={(v) => set({ cat: v })} />;
    case 'link':
      return <input type="url" value={item.link} aria-label="Enlace" placeholder="Pegá el enlace de la llamada" onInput={(e) => set({ link: e.currentTarget.value })} />;
    case 'people':
      return (
        <input
          type="number"
          min={0}
          aria-label="Participantes"
          value={item.people ? String(item.people) : ''}
          onChange={(e) => set({ people: peopleFromInput(e.currentTarget.value) })}
        />
      );
    case 'meal':
      return <ChoiceSelect label="Comida" value={item.meal} options={[['', ''], ...MEALS]} onChange={(v) => set({ meal: v })} />;
    case 'remind':
      return <ChoiceSelect label="Aviso" value={item.remind || 'none'} options={choices(REMIND)} onChange={(v) => set({ remind: v })} />;
    case 'repeat':
      return <ChoiceSelect label="Repetir" value={item.repeat} options={choices(REPEAT)} onChange={(v) => set({ repeat: v })} />;
    case 'goal':
      return (
        <span class="prop-inline">
          <input type="number" min={1} max={500} aria-label="Meta por día" value={String(habitGoal(item))} onChange={(e) => set({ goal: goalFromInput(e.currentTarget.value) })} />
          <input value={item.unit ?? ''} maxLength={30} aria-label="Unidad" placeholder="vasos, páginas, min…" onInput={(e) => set({ unit: e.currentTarget.value })} />
        </span>
      );
    case 'nudge':
      return <ChoiceSelect label="Aviso" value={String(item.nudge ?? 0)} options={NUDGE_CHOICES} onChange={(v) => set({ nudge: Number(v) })} />;
    case 'week':
      return <WeekLog item={item} />;
  }
}

function Subtasks({ item }: { item: Item }) {
  const [text, setText] = useState('');
  const subs = Array.isArray(item.subs) ? item.subs : [];
  const write = (next: Item['subs']) => updateItem(item.id, { subs: next });
  return (
    <section class="sheet-section">
      <h4>
        Subtareas <span class="count">{`${subs.filter((s) => s.done).length}/${subs.length}`}</span>
      </h4>
      {subs.map((s, i) => (
        <div key={i} class={'sub-row' + (s.done ? ' done' : '')}>
          <button type="button" class="check" role="checkbox" aria-checked={s.done} aria-label={s.t} onClick={() => write(subs.map((x, j) => (j === i ? { ...x, done: !x.done } : x)))}>
            {s.done && <Icon name="check" size={12} />}
          </button>
          <span class="sub-text">{s.t}</span>
          <button type="button" class="icon-btn small" aria-label={`Quitar ${s.t}`} title={`Quitar ${s.t}`} onClick={() => write(subs.filter((_, j) => j !== i))}>
            <Icon name="x" size={13} />
          </button>
        </div>
      ))}
      <input
        class="add-field"
        value={text}
        maxLength={300}
        placeholder="Agregar subtarea"
        aria-label="Agregar subtarea"
        onInput={(e) => setText(e.currentTarget.value)}
        onKeyDown={(e) => {
          if (leaveOnEscape(e, () => setText('')) || e.key !== 'Enter') return;
          e.preventDefault();
          const t = text.trim();
          if (!t) return;
          write([...subs, { t, done: false }]);
          setText('');
        }}
      />
    </section>
  );
}

function SheetBody({ item, list }: { item: Item; list: List }) {
  const localOnly = useStore(appStore, (s) => s.localOnly);
  const done = itemDone(item, list.type);
  const set = (patch: Partial<Item>) => updateItem(item.id, patch);
  const files = Array.isArray(item.files) ? item.files : [];
  return (
    <div class="detail-body item-sheet">
      <div class="sheet-title">
        <button
          type="button"
          class={'check' + (list.type === 'rutinas' || list.type === 'alimentacion' ? ' round' : '')}
          role="checkbox"
          aria-checked={done}
          aria-label={done ? 'Marcar como pendiente' : 'Marcar como hecha'}
          onClick={() => toggleDone(item.id)}
        >
          {done && <Icon name="check" size={13} />}
        </button>
        <textarea rows={2} maxLength={500} aria-label="Título" value={item.title} onInput={(e) => set({ title: e.currentTarget.value })} />
      </div>
      <div class="prop-list">
        <PropRow icon="layers" label="Estado">
          <ChoiceSelect label="Estado" value={item.status} options={choices(STATUS)} onChange={(v) => set({ status: v === 'doing' || v === 'done' ? v : 'todo' })} />
        </PropRow>
        <PropRow icon="calendar" label="Fecha">
          <WhenField type="date" label="Fecha" empty="Sin fecha" value={item.due ?? ''} onInput={(due) => set({ due: due || null })} />
        </PropRow>
        {sheetFields(list.type).map((f) => (
          <PropRow key={f.key} icon={f.icon} label={f.label}>
            <FieldControl field={f.key} item={item} />
          </PropRow>
        ))}
        <PropRow icon="hash" label="Canales">
          <TagEditor tags={Array.isArray(item.tags) ? item.tags : []} onChange={(tags) => set({ tags })} bare />
        </PropRow>
      </div>
      <Subtasks item={item} />
      <section class="sheet-section">
        <h4>Descripción</h4>
        <textarea class="sheet-desc" rows={4} maxLength={20000} placeholder="Notas, detalles, enlaces…" aria-label="Descripción" value={item.desc} onInput={(e) => set({ desc: e.currentTarget.value })} />
      </section>
      <section class="sheet-section">
        <h4>
          Archivos vinculados <span class="count">{files.length}</span>
        </h4>
        <FileLinksEditor files={files} onChange={(next) => set({ files: next })} />
      </section>
      <p class="view-foot">
        {`Creada ${agoText(item.createdAt)} · `}
        {localOnly ? 'Los cambios se guardan solos en este equipo.' : 'Los cambios se guardan solos y se sincronizan con tu cuenta de Google.'}
      </p>
    </div>
  );
}

/** The sheet of a live item; nothing for a missing or deleted one. */
export function ItemSheet({ item }: { item: Item }) {
  const list = useStore(appStore, (s) => getRecord(s.data.lists, item.listId));
  if (!list || list.deleted || item.deleted) return null;
  return (
    <div class="detail-view sheet-view">
      <header class="detail-header">
        <button type="button" class="icon-btn" aria-label={`Volver a ${list.name}`} title={`Volver a ${list.name}`} onClick={close}>
          <Icon name="arrowLeft" />
        </button>
        <div class="detail-titles">
          <div class="eyebrow">{list.name}</div>
        </div>
        <div class="detail-actions">
          <button
            type="button"
            class="icon-btn"
            aria-label="Compartir"
            title="Compartir"
            onClick={() => appStore.setState({ modal: { type: 'share', kind: 'item', localId: item.id }, pop: null })}
          >
            <Icon name="share" />
          </button>
          <button type="button" class="icon-btn" aria-label="Mover a la papelera" title="Mover a la papelera" onClick={() => trash(item)}>
            <Icon name="trash" />
          </button>
          <button type="button" class="icon-btn" aria-label="Cerrar" title="Cerrar" onClick={close}>
            <Icon name="x" />
          </button>
        </div>
      </header>
      <SheetBody item={item} list={list} />
    </div>
  );
}
