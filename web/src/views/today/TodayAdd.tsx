// The form that adds an item due today to one of the task-like lists.
import { useRef, useState } from 'preact/hooks';
import { localDate } from '../../model/dates';
import type { List } from '../../model/types';
import { addItem, toast } from '../../store/actions';
import { Icon } from '../../ui/Icon';

const SHAKE_MS = 600;

export function TodayAdd({ lists }: { lists: readonly List[] }) {
  const [text, setText] = useState('');
  const [chosen, setChosen] = useState('');
  const [shake, setShake] = useState(false);
  const field = useRef<HTMLInputElement>(null);
  const shakeTimer = useRef(0);
  const list = lists.find((l) => l.id === chosen) ?? lists[0]!;

  const submit = () => {
    if (!text.trim()) {
      field.current?.focus();
      setShake(true);
      clearTimeout(shakeTimer.current);
      shakeTimer.current = window.setTimeout(() => setShake(false), SHAKE_MS);
      return;
    }
    if (!addItem(list.id, text, { due: localDate() })) return;
    setText('');
    toast({ title: `Agregado a ${list.name}`, body: text.trim() });
  };

  return (
    <form
      class="today-add"
      onSubmit={(e) => {
        e.preventDefault();
        submit();
      }}
    >
      <input
        ref={field}
        class={shake ? 'shake' : undefined}
        value={text}
        placeholder="Escribí algo para hoy…"
        aria-label="Escribí algo para hoy…"
        maxLength={500}
        onInput={(e) => setText(e.currentTarget.value)}
      />
      <select class="choice" aria-label="Lista" value={list.id} onChange={(e) => setChosen(e.currentTarget.value)}>
        {lists.map((l) => (
          <option key={l.id} value={l.id}>
            {l.name}
          </option>
        ))}
      </select>
      <button type="submit" class="icon-btn" aria-label="Agregar" title="Agregar">
        <Icon name="plus" />
      </button>
    </form>
  );
}
