// Tags of one record: chips, a field that adds, and suggestions while it has focus.
import { useState } from 'preact/hooks';
import { normalizeTag } from '../model/sanitize';
import { colorVars } from '../model/constants';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { Icon } from '../ui/Icon';
import { countText, tagColor, tagSuggestions } from './tagModel';

export interface TagEditorProps {
  tags: readonly string[];
  onChange: (tags: string[]) => void;
  bare?: boolean;
}

interface Suggestion {
  name: string;
  note: string;
}

export function TagEditor({ tags, onChange, bare }: TagEditorProps) {
  const data = useStore(appStore, (s) => s.data);
  const [text, setText] = useState('');
  const [focused, setFocused] = useState(false);
  const [hi, setHi] = useState(0);

  const typed = normalizeTag(text);
  const found = tagSuggestions(data, text, tags);
  const list: Suggestion[] = [
    ...(typed && !tags.includes(typed) && !found.some((e) => e.name === typed) ? [{ name: typed, note: 'Crear canal nuevo' }] : []),
    ...found.map((e) => ({ name: e.name, note: countText(e.items + e.notes) })),
  ];

  const add = (raw: string) => {
    const name = normalizeTag(raw);
    setText('');
    setHi(0);
    if (!name || tags.includes(name)) return;
    onChange([...tags, name]);
  };

  const onInput = (value: string) => {
    const cleaned = value.replace(/^[\s,]+/, '');
    if (/[\s,]$/.test(cleaned) && normalizeTag(cleaned)) {
      add(cleaned);
      return;
    }
    setText(cleaned);
    setHi(0);
  };

  const onKeyDown = (e: KeyboardEvent) => {
    const field = e.currentTarget as HTMLInputElement;
    if (e.key === 'Enter') {
      e.preventDefault();
      add(list[hi]?.name ?? text);
    } else if (e.key === 'ArrowDown') {
      e.preventDefault();
      setHi((i) => Math.min(i + 1, Math.max(0, list.length - 1)));
    } else if (e.key === 'ArrowUp') {
      e.preventDefault();
      setHi((i) => Math.max(0, i - 1));
    } else if (e.key === 'Backspace' && text === '' && tags.length) {
      onChange(tags.slice(0, -1));
    } else if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      setText('');
      field.dataset.escaped = 'true';
      field.blur();
    }
  };

  const onBlur = (e: FocusEvent) => {
    const field = e.currentTarget as HTMLInputElement;
    setFocused(false);
    if (field.dataset.escaped) delete field.dataset.escaped;
    else if (normalizeTag(text)) add(text);
  };

  const openTag = (name: string) => appStore.setState({ view: 'tag:' + name, taskOpen: null, pop: null });

  return (
    <div class={'tag-editor' + (bare ? ' bare' : '')}>
      {tags.map((t) => (
        <span key={t} class="tag-chip editable" style={colorVars(tagColor(data, t))}>
          <button type="button" class="tag-open" title={'Abrir #' + t} onClick={() => openTag(t)}>
            #{t}
          </button>
          <button type="button" class="tag-remove" aria-label={'Quitar el canal ' + t} title={'Quitar el canal ' + t} onClick={() => onChange(tags.filter((x) => x !== t))}>
            <Icon name="x" size={12} />
          </button>
        </span>
      ))}
      <div class="tag-field-wrap">
        <input
          class="tag-field"
          value={text}
          placeholder={tags.length ? 'Agregar' : 'Agregar un canal'}
          onInput={(e) => onInput(e.currentTarget.value)}
          onKeyDown={onKeyDown}
          onFocus={() => setFocused(true)}
          onBlur={onBlur}
        />
        {focused && list.length > 0 && (
          <ul class="tag-suggest" role="listbox">
            {list.map((sug, i) => (
              <li
                key={sug.name}
                role="option"
                aria-selected={i === hi}
                class={i === hi ? 'on' : ''}
                onMouseDown={(e) => {
                  e.preventDefault();
                  add(sug.name);
                }}
              >
                <span class="tag-dot" style={colorVars(tagColor(data, sug.name))} />#{sug.name}
                <small>{sug.note}</small>
              </li>
            ))}
          </ul>
        )}
      </div>
    </div>
  );
}
