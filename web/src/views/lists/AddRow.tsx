import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import type { Status } from '../../model/types';
import { addItem } from '../../store/actions';
import { Icon } from '../../ui/Icon';
import { leaveOnEscape } from '../../ui/leaveOnEscape';

export interface AddRowProps {
  listId: string;
  status?: Status;
  noun: string;
}

// The first item of an empty list swaps the empty state for the list's sections,
// which mounts a new add row: the field that was typed in hands its focus on.
let keepTyping: string | null = null;

/** The add field of a list section: a blank text makes nothing; Escape clears it and leaves it. */
export function AddRow({ listId, status = 'todo', noun }: AddRowProps) {
  const [text, setText] = useState('');
  const field = useRef<HTMLInputElement>(null);
  const added = useRef(false);
  const place = `${listId}:${status}`;
  const label = `Agregar ${noun}…`;
  // A layout effect: the focus is back before the next key press arrives.
  useLayoutEffect(() => {
    const input = field.current;
    if (keepTyping === place) {
      keepTyping = null;
      input?.focus();
    }
    return () => {
      if (added.current && input && document.activeElement === input) keepTyping = place;
    };
  }, [place]);
  return (
    <form
      class="add-row"
      onSubmit={(e) => {
        e.preventDefault();
        if (!addItem(listId, text, status === 'todo' ? undefined : { status })) return;
        setText('');
        added.current = true;
      }}
    >
      <Icon name="plus" size={15} />
      <input
        ref={field}
        value={text}
        placeholder={label}
        aria-label={label}
        maxLength={500}
        onInput={(e) => setText(e.currentTarget.value)}
        onKeyDown={(e) => leaveOnEscape(e, () => setText(''))}
      />
    </form>
  );
}
