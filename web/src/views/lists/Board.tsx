// The board layout of a list: one column per status; cards move between
// columns by dragging.
import { useState } from 'preact/hooks';
import type { Item, List, Status } from '../../model/types';
import { updateItem } from '../../store/actions';
import { AddRow } from './AddRow';
import { amountText } from './chips';
import { ItemChips } from './ItemChips';
import { openItem } from './ItemRow';
import { boardColumns, typeInfo } from './listModel';

export function Board({ list, items }: { list: List; items: readonly Item[] }) {
  const [dragged, setDragged] = useState<string | null>(null);
  const [over, setOver] = useState<Status | null>(null);
  const clear = () => {
    setDragged(null);
    setOver(null);
  };
  const noun = typeInfo(list.type).noun;
  return (
    <div class="board">
      {boardColumns(items).map((col) => {
        const status = col.add!;
        return (
          <section
            key={col.key}
            class={'board-col' + (over === status ? ' over' : '')}
            aria-label={col.title}
            onDragOver={(e) => {
              if (dragged == null) return;
              e.preventDefault();
              if (e.dataTransfer) e.dataTransfer.dropEffect = 'move';
              setOver(status);
            }}
            onDragLeave={(e) => {
              const to = e.relatedTarget as Node | null;
              if (!to || !e.currentTarget.contains(to)) setOver((o) => (o === status ? null : o));
            }}
            onDrop={(e) => {
              if (dragged == null) return;
              e.preventDefault();
              updateItem(dragged, { status, done: status === 'done' });
              clear();
            }}
          >
            <h4>
              {col.title} <span class="count">{col.items.length}</span>
            </h4>
            {col.items.map((item) => {
              const amount = amountText(item, list.type);
              return (
                <div
                  key={item.id}
                  class={'board-card' + (dragged === item.id ? ' dragging' : '')}
                  draggable
                  role="button"
                  tabIndex={0}
                  onDragStart={(e) => {
                    setDragged(item.id);
                    if (e.dataTransfer) {
                      e.dataTransfer.effectAllowed = 'move';
                      e.dataTransfer.setData('text/plain', item.id);
                    }
                  }}
                  onDragEnd={clear}
                  onClick={() => openItem(item, true)}
                  onKeyDown={(e) => {
                    if (e.key === 'Enter' || e.key === ' ') {
                      e.preventDefault();
                      openItem(item, true);
                    }
                  }}
                >
                  <span class="card-title">{item.title || 'Sin título'}</span>
                  <ItemChips item={item} list={list} />
                  {amount && <span class="item-amount">{amount}</span>}
                </div>
              );
            })}
            <AddRow listId={list.id} status={status} noun={noun} />
          </section>
        );
      })}
    </div>
  );
}
