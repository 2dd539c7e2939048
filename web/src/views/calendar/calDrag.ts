// The drag side and the drop side of moving entries on the calendar.
import type { JSX } from 'preact';
import { useState } from 'preact/hooks';
import { CAL_DRAG, moveOnCalendar } from './moveOnCalendar';

type DragEvent = JSX.TargetedDragEvent<HTMLElement>;

/** What makes an element draggable as the record `kind:id`. */
export function dragSource(kind: 'item' | 'note', id: string) {
  return {
    draggable: true,
    onDragStart: (e: DragEvent) => {
      e.dataTransfer?.setData(CAL_DRAG, `${kind}:${id}`);
      if (e.dataTransfer) e.dataTransfer.effectAllowed = 'move';
      e.currentTarget.classList.add('dragging');
    },
    onDragEnd: (e: DragEvent) => e.currentTarget.classList.remove('dragging'),
  };
}

const carriesEntry = (e: DragEvent) => !!e.dataTransfer && Array.from(e.dataTransfer.types).includes(CAL_DRAG);

/**
 * A drop target for `day` (and `time`: undefined keeps the item's time).
 * Answers whether a drag is over it and the handlers to spread on it.
 */
export function useDropTarget(day: string, time?: string) {
  const [over, setOver] = useState(false);
  const accept = (e: DragEvent) => {
    if (!carriesEntry(e)) return;
    e.preventDefault();
    if (e.dataTransfer) e.dataTransfer.dropEffect = 'move';
    setOver(true);
  };
  return [
    over,
    {
      onDragEnter: accept,
      onDragOver: accept,
      onDragLeave: (e: DragEvent) => {
        const to = e.relatedTarget as Node | null;
        if (!to || !e.currentTarget.contains(to)) setOver(false);
      },
      onDrop: (e: DragEvent) => {
        if (!carriesEntry(e)) return;
        e.preventDefault();
        setOver(false);
        moveOnCalendar(e.dataTransfer!.getData(CAL_DRAG), day, time);
      },
    },
  ] as const;
}
