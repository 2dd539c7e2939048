import { nowDate } from '../lib/clock';
import { go } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { todaySummary } from './navModel';

const dayFormat = new Intl.DateTimeFormat('es-AR', { weekday: 'short', day: 'numeric', month: 'short' });

export function TodayCard() {
  const data = useStore(appStore, (s) => s.data);
  const { total, done, next } = todaySummary(data);
  const share = total ? done / total : 0;
  const r = 16;
  const c = 2 * Math.PI * r;
  return (
    <button type="button" class="today-card" onClick={() => go('today', true)}>
      <svg class="ring" width="40" height="40" viewBox="0 0 40 40" aria-hidden="true">
        <circle cx="20" cy="20" r={r} class="ring-back" />
        <circle cx="20" cy="20" r={r} class="ring-front" stroke-dasharray={`${c * share} ${c}`} transform="rotate(-90 20 20)" />
      </svg>
      <span class="today-text">
        <small>Hoy · {dayFormat.format(nowDate()).replace(/\./g, '')}</small>
        <strong>{total ? `${done} de ${total} hechas` : 'Nada para hoy todavía'}</strong>
        <small>{next ? `Próxima: ${next.title} ${next.time}` : 'Sin reuniones pendientes'}</small>
      </span>
    </button>
  );
}
