// One item as a row: the done box, the title with its chips, and at the end
// the routine's progress or the amount.
import { useEffect } from 'preact/hooks';
import { getRecord } from '../../model/data';
import { streakDays } from '../../model/habits';
import type { Item } from '../../model/types';
import { bumpHabit, toast, toggleDone } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { markNewsSeen } from '../../store/seenNews';
import { isShared, shareNewsFor } from '../../store/selectors';
import { Icon } from '../../ui/Icon';
import { celebrate } from './celebrate';
import { amountText, habitMeter } from './chips';
import { ItemChips } from './ItemChips';
import { itemDone } from './listModel';
import { newsLine } from '../../notify/timeTexts';

export interface ItemRowProps {
  item: Item;
  /** Adds the list chip (rows shown outside their own list). */
  showList?: boolean;
  /** Opens the sheet in the current view instead of the item's list view. */
  stay?: boolean;
}

/** Opens the item's sheet, here or in its list's view. */
export function openItem(item: Item, stay?: boolean): void {
  if (stay) appStore.setState({ taskOpen: item.id, pop: null });
  else appStore.setState({ view: 'list:' + item.listId, taskOpen: item.id, pop: null, filter: 'all' });
}

function bump(item: Item, title: string, step: number): void {
  if (!bumpHabit(item.id, step)) return;
  celebrate(3500);
  const now = getRecord(appStore.getState().data.items, item.id);
  const n = streakDays(now?.log);
  toast({ title: '¡Meta cumplida!', body: `${title} · racha de ${n} ${n === 1 ? 'día' : 'días'}` });
}

export function ItemRow({ item, showList, stay }: ItemRowProps) {
  const data = useStore(appStore, (s) => s.data);
  const list = getRecord(data.lists, item.listId);
  const news = shareNewsFor(data, item.id);
  useEffect(() => {
    if (news) markNewsSeen(item.id);
  }, [news, item.id]);
  if (!list) return null;

  const type = list.type;
  const done = itemDone(item, type);
  const title = item.title || 'Sin título';
  const round = type === 'rutinas' || type === 'alimentacion';
  const meter = type === 'rutinas' ? habitMeter(item) : null;
  const amount = meter ? '' : amountText(item, type);

  const onCheck = () => {
    toggleDone(item.id);
    if (type === 'rutinas' && !done) celebrate(3000);
  };

  return (
    <div class={'item-row' + (done ? ' done' : '')}>
      <button
        type="button"
        class={'check' + (round ? ' round' : '')}
        role="checkbox"
        aria-checked={done}
        aria-label={`${done ? 'Marcar como pendiente' : 'Marcar como hecha'}: ${title}`}
        onClick={onCheck}
      >
        {done && <Icon name="check" size={13} />}
      </button>
      <button type="button" class="item-body" onClick={() => openItem(item, stay)}>
        <span class="item-line">
          <span class="item-title">{title}</span>
          {isShared(data, 'item', item.id) && (
            <span class="shared-mark" title="Compartida">
              <Icon name="users" size={13} />
            </span>
          )}
          {news && <span class="news-dot" title="Cambios nuevos" />}
        </span>
        {(meter || news) && (
          <span class="item-meta">
            {meter && <span class="habit-count">{meter.text}</span>}
            {news && <span class="news-line">{newsLine(news)}</span>}
          </span>
        )}
        <ItemChips item={item} list={list} showList={showList} />
        {meter && (
          <span class="pips" aria-hidden="true">
            {Array.from({ length: meter.pips }, (_, i) => (
              <span key={i} class={i < meter.lit ? 'pip lit' : 'pip'} />
            ))}
          </span>
        )}
      </button>
      {meter?.canBump && (
        <button
          type="button"
          class="icon-btn small bump"
          aria-label={`Sumar ${meter.step} a ${title}`}
          title={`Sumar ${meter.step}`}
          onClick={() => bump(item, title, meter.step)}
        >
          <Icon name="plus" size={15} />
        </button>
      )}
      {amount && <span class={'item-amount' + (type === 'economia' ? (item.kind === 'in' ? ' in' : ' out') : '')}>{amount}</span>}
    </div>
  );
}
