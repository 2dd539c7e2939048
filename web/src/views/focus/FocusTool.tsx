// The focus block: its length, the ring of the time left, the task and the controls.
import { focusControl, formatClock, phaseLength, remainingMs } from '../../focus';
import { TASKY } from '../../model/constants';
import { localDate } from '../../model/dates';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { Segmented } from '../../ui/controls';
import { PanelMascot } from '../PanelMascot';

const LENGTHS = [15, 25, 50] as const;
const MAX_TASKS = 60;
const R = 52;
const CIRCLE = 2 * Math.PI * R;

export function blocksText(n: number): string {
  return n > 0 ? `${n} ${n === 1 ? 'bloque' : 'bloques'} hoy` : 'Bloques con descanso';
}

export function FocusTool() {
  const focus = useStore(appStore, (s) => s.focus);
  const log = useStore(appStore, (s) => s.focusLog);
  const data = useStore(appStore, (s) => s.data);
  const done = Number(log[localDate()]);
  const active = focus.phase !== 'idle';
  const brk = focus.phase === 'break';
  const length = phaseLength(focus);
  const left = active ? remainingMs(focus) : length;
  const part = length > 0 ? Math.min(1, left / length) : 1;
  const label = brk ? (focus.block >= 4 ? 'Descanso largo' : 'Descanso') : `Bloque ${focus.block} de 4`;
  const running = active && focus.left === null;

  const tasks = Object.values(data.items)
    .filter((i) => i.deleted !== true && !i.done && TASKY.includes(data.lists[i.listId]?.type as never) && data.lists[i.listId]?.deleted !== true)
    .slice(0, MAX_TASKS);

  return (
    <section class="focus-tool">
      <div class="tool-head">
        <PanelMascot size={40} />
        <div>
          <strong>Enfoque</strong>
          <small>{blocksText(Number.isFinite(done) ? done : 0)}</small>
        </div>
      </div>
      <div class={active ? 'locked' : undefined}>
        {active ? (
          <div class="segmented full" role="radiogroup" aria-label="Duración del bloque">
            {LENGTHS.map((m) => (
              <button key={m} type="button" role="radio" class={focus.len === m ? 'seg on' : 'seg'} aria-checked={focus.len === m} disabled>
                <span>{m} min</span>
              </button>
            ))}
          </div>
        ) : (
          <Segmented full label="Duración del bloque" options={LENGTHS.map((m) => ({ value: String(m), label: `${m} min` }))} value={String(focus.len)} onChange={(v) => focusControl.setLen(Number(v))} />
        )}
      </div>
      <div class={'focus-ring' + (brk ? ' break' : '')}>
        <svg viewBox="0 0 120 120" aria-hidden="true">
          <circle class="ring-track" cx="60" cy="60" r={R} />
          <circle class="ring-arc" cx="60" cy="60" r={R} stroke-dasharray={CIRCLE} stroke-dashoffset={CIRCLE * (1 - part)} transform="rotate(-90 60 60)" />
        </svg>
        <div class="ring-text">
          <strong class="focus-clock">{formatClock(left)}</strong>
          <small>{label}</small>
        </div>
      </div>
      <label class="focus-field">
        <span>En qué</span>
        <select class="choice" aria-label="Tarea del bloque" value={focus.taskId ?? ''} onChange={(e) => focusControl.setTask(e.currentTarget.value || null)}>
          <option value="">Sin tarea elegida</option>
          {tasks.map((i) => (
            <option key={i.id} value={i.id}>
              {i.title || 'Sin título'}
            </option>
          ))}
        </select>
      </label>
      <div class="focus-field">
        <span>Descanso</span>
        <small>
          {focus.brk} min · largo de {focus.longBrk} cada 4
        </small>
      </div>
      <div class="focus-buttons">
        <button type="button" class="btn primary" onClick={() => focusControl.toggle()}>
          {!active ? 'Empezar' : running ? 'Pausar' : 'Seguir'}
        </button>
        {brk ? (
          <button type="button" class="btn" onClick={() => focusControl.skipBreak()}>
            Saltear descanso
          </button>
        ) : (
          active && (
            <button type="button" class="btn" onClick={() => focusControl.stop()}>
              Terminar
            </button>
          )
        )}
      </div>
    </section>
  );
}
