import { useState } from 'preact/hooks';
import type { Status } from '../../model/types';
import { addItem } from '../../store/actions';
import { Icon } from '../../ui/Icon';

export interface AddRowProps {
  listId: string;
  status?: Status;
  noun: string;
}

/** The add field of a list section: a blank text makes nothing. */
export function AddRow({ listId, status = 'todo', noun }: AddRowProps) {
  const [text, setText] = useState('');
  const label = `Agregar ${noun}…`;
  return (
    <form
      class="add-row"
      onSubmit={(e) => {
        e.preventDefault();
        if (addItem(listId, text, status === 'todo' ? undefined : { status })) setText('');
      }}
    >
      <Icon name="plus" size={15} />
      <input value={text} placeholder={label} aria-label={label} maxLength={500} onInput={(e) => setText(e.currentTarget.value)} />
    </form>
  );
}
