// Page "Historial": every notice of the last 90 days, with a filter.
import { useState } from 'preact/hooks';
import { now } from '../../../lib/clock';
import { dropNotices, noticeMenuAction, noticeRow } from '../../../notify';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { Segmented } from '../../../ui/controls';
import { EmptyState } from '../../../ui/EmptyState';
import { NoticeRowView } from '../../NoticesMenu';
import { HISTORY_FILTERS, historyGroups, timeOfDay, type HistoryFilter } from './historyGroups';

export function HistoryView() {
  const notifs = useStore(appStore, (s) => s.notifs);
  useStore(appStore, (s) => s.data);
  const [filter, setFilter] = useState<HistoryFilter>('all');
  const [asking, setAsking] = useState(false);
  const groups = historyGroups(notifs, filter, now());
  return (
    <div class="history-view">
      <Segmented<HistoryFilter> label="Filtro" options={HISTORY_FILTERS} value={filter} onChange={setFilter} full />
      {groups.length === 0 ? (
        <EmptyState
          icon="history"
          color="gris"
          title={filter === 'all' ? 'Todavía no hay nada' : 'Nada de este tipo'}
          text="Acá quedan los recordatorios, las versiones nuevas y lo que te compartan, aunque cierres el aviso."
        />
      ) : (
        groups.map((g) => (
          <section key={g.title} class="history-day" aria-label={g.title}>
            <h3 class="settings-section-title">{g.title}</h3>
            <div class="notice-rows">
              {g.notices.map((n) => (
                <NoticeRowView key={n.id} row={noticeRow(n, timeOfDay(n.at))} onPick={noticeMenuAction} />
              ))}
            </div>
          </section>
        ))
      )}
      {notifs.length > 0 &&
        (asking ? (
          <div class="confirm-inline" role="group" aria-label="¿Borrar todo el historial?">
            <span>¿Borrar todo el historial?</span>
            <button
              type="button"
              class="btn small danger"
              onClick={() => {
                dropNotices();
                setAsking(false);
              }}
            >
              Borrar
            </button>
            <button type="button" class="btn small" onClick={() => setAsking(false)}>
              Cancelar
            </button>
          </div>
        ) : (
          <button type="button" class="link-btn" onClick={() => setAsking(true)}>
            Borrar historial
          </button>
        ))}
      <p class="field-note settings-foot">Se guardan los últimos 90 días, solo en este equipo.</p>
    </div>
  );
}
