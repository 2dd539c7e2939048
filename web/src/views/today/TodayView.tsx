// "Hoy": the day's agenda, what is due, the routines and a field to add to today.
import { nowDate } from '../../lib/clock';
import { colorVars } from '../../model/constants';
import { getRecord } from '../../model/data';
import { closeDetail } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { DetailHeader } from '../DetailHeader';
import { EmptyState } from '../../ui/EmptyState';
import { ItemRow, openItem } from '../lists/ItemRow';
import { useMinuteTick } from './useMinuteTick';
import { TodayAdd } from './TodayAdd';
import { agendaLine, agendaRows, gatherToday, greeting, quickAddLists, summaryChips, todayEyebrow } from './todayModel';

export function TodayView() {
  useMinuteTick();
  const data = useStore(appStore, (s) => s.data);
  const name = useStore(appStore, (s) => s.account?.name);
  const localOnly = useStore(appStore, (s) => s.localOnly);
  const date = nowDate();
  const plan = gatherToday(data, date);
  const rows = agendaRows(plan.agenda, date);
  const addLists = quickAddLists(data);

  return (
    <div class="detail-view today-view">
      <DetailHeader title={greeting(date, name, localOnly)} eyebrow={todayEyebrow(date)} onClose={closeDetail} />
      <div class="detail-body">
        <div class="today-chips">
          {summaryChips(plan).map((text) => (
            <span key={text} class="summary-chip">
              {text}
            </span>
          ))}
        </div>

        <section class="view-section">
          <h4>Agenda</h4>
          {rows.length === 0 ? (
            <EmptyState icon="calendar" color="azul" title="Nada agendado para hoy" text="Las reuniones, recordatorios y comidas con hora aparecen acá." />
          ) : (
            <div class="agenda">
              {rows.map((row) => {
                if (row.kind === 'now') {
                  return (
                    <div key="now" class="now-line">
                      <span>{row.text}</span>
                    </div>
                  );
                }
                const { item, past } = row;
                const list = getRecord(data.lists, item.listId)!;
                return (
                  <button key={item.id} type="button" class={'agenda-entry' + (past ? ' past' : '')} style={colorVars(list.color)} onClick={() => openItem(item)}>
                    <span class="agenda-time">{item.time}</span>
                    <span class="agenda-bar" />
                    <span class="agenda-text">
                      <strong>{item.title || 'Sin título'}</strong>
                      <small>{agendaLine(item, list)}</small>
                    </span>
                  </button>
                );
              })}
            </div>
          )}
        </section>

        <section class="view-section">
          <h4>
            Para hoy <span class="count">{plan.todo.length}</span>
          </h4>
          {plan.todo.length === 0 ? (
            <EmptyState icon="squareCheck" color="verde" title="Todo al día" text="No tenés tareas pendientes para hoy." />
          ) : (
            plan.todo.map((item) => <ItemRow key={item.id} item={item} showList />)
          )}
        </section>

        {plan.routines.length > 0 && (
          <section class="view-section">
            <h4>
              Rutinas{' '}
              <span class="count">
                {plan.logged}/{plan.routines.length}
              </span>
            </h4>
            {plan.routines.map((item) => (
              <ItemRow key={item.id} item={item} />
            ))}
          </section>
        )}

        {addLists.length > 0 && <TodayAdd lists={addLists} />}
      </div>
    </div>
  );
}
