// "Todas las tareas": the open work of every task-like list, by list.
import { closeDetail, set } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { DetailHeader } from '../DetailHeader';
import { EmptyState } from '../../ui/EmptyState';
import { ListChip } from '../../ui/controls';
import { FilterChips } from './FilterChips';
import { ItemRow } from './ItemRow';
import { TASK_FILTERS, taskSections } from './listModel';

export function TasksView() {
  const data = useStore(appStore, (s) => s.data);
  const filter = useStore(appStore, (s) => s.taskFilter);
  const sections = taskSections(data, filter);
  return (
    <div class="detail-view tasks-view">
      <DetailHeader title="Todas las tareas" eyebrow="De todas tus listas" onClose={closeDetail} />
      <div class="detail-body">
        <FilterChips options={TASK_FILTERS} value={filter} onChange={(f) => set({ taskFilter: f })} />
        {sections.length === 0 && <EmptyState icon="search" color="gris" title="Nada por acá" text="No hay tareas con este filtro." />}
        {sections.map(({ list, items }) => (
          <section key={list.id} class="view-section">
            <h4 class="list-head">
              <ListChip color={list.color} icon={list.icon} size={12} />
              {list.name} <span class="count">{items.length}</span>
            </h4>
            {items.map((item) => (
              <ItemRow key={item.id} item={item} />
            ))}
          </section>
        ))}
      </div>
    </div>
  );
}
