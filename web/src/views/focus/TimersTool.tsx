// Named timers: quick lengths, a field read as "name minutes", and the list.
import { useState } from 'preact/hooks';
import { formatClock, parseTimerText, remainingMs, timerControl } from '../../focus';
import { toast } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { Icon } from '../../ui/Icon';

const QUICK = [1, 5, 10, 25] as const;

/** Adds the timer a text names; answers whether it was readable. */
export function addTimerText(text: string): boolean {
  const read = parseTimerText(text);
  if (!read) {
    toast({ title: 'Poné un nombre y los minutos', body: 'Por ejemplo: «Fideos 8 min».' });
    return false;
  }
  timerControl.add(read.minutes, read.name);
  return true;
}

export function TimersTool() {
  const timers = useStore(appStore, (s) => s.timers);
  const [text, setText] = useState('');
  return (
    <section class="timers-tool">
      <div class="tool-head">
        <span class="tool-icon">
          <Icon name="clock" />
        </span>
        <div>
          <strong>Temporizadores</strong>
          <small>Varios a la vez, con nombre</small>
        </div>
      </div>
      <div class="timer-quick">
        {QUICK.map((m) => (
          <button key={m} type="button" class="btn small" onClick={() => timerControl.add(m)}>
            +{m} min
          </button>
        ))}
      </div>
      <form
        class="timer-new"
        onSubmit={(e) => {
          e.preventDefault();
          if (addTimerText(text)) setText('');
        }}
      >
        <input value={text} maxLength={200} aria-label="Nuevo temporizador" placeholder="Nuevo: «Fideos 8 min»" onInput={(e) => setText(e.currentTarget.value)} />
        <button type="submit" class="icon-btn" aria-label="Agregar" title="Agregar">
          <Icon name="plus" />
        </button>
      </form>
      {timers.length === 0 ? (
        <p class="timer-empty">Sin temporizadores. Cuando terminan, suenan y avisan aunque estés en otra app.</p>
      ) : (
        <ul class="timer-list">
          {timers.map((t) => {
            const left = t.done ? 0 : remainingMs(t);
            const state = t.done ? '¡Terminó!' : t.left !== null ? 'En pausa' : `de ${Math.round(t.total / 60_000)} min`;
            return (
              <li key={t.id} class={'timer-row' + (t.done ? ' done' : '')}>
                <div class="timer-line">
                  <strong>{t.name}</strong>
                  <small>{state}</small>
                  <span class="timer-clock">{formatClock(left)}</span>
                  {!t.done && (
                    <button type="button" class="btn small" onClick={() => timerControl.toggle(t.id)}>
                      {t.left !== null ? 'Seguir' : 'Pausar'}
                    </button>
                  )}
                  <button type="button" class="btn small" onClick={() => timerControl.remove(t.id)}>
                    Quitar
                  </button>
                </div>
                <span class="timer-bar">
                  <span style={{ width: `${t.total > 0 ? Math.min(100, (left / t.total) * 100) : 0}%` }} />
                </span>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
