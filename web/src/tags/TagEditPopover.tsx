// Renaming and restyling one tag, in a popover under its "Editar" button.
import { useEffect, useRef, useState } from 'preact/hooks';
import { normalizeTag } from '../model/sanitize';
import { toast } from '../store/actions';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { renameTag, saveTagStyle } from './tagOps';
import { tagColor, tagExists, tagIcon, taggedRecords } from './tagModel';
import { TagStyleForm } from './TagStyleForm';

export interface TagEditPopoverProps {
  tag: string;
  anchor: HTMLElement;
  onClose: () => void;
}

export function footerText(n: number): string {
  return n === 0 ? 'Todavía no tiene nada.' : n === 1 ? 'Se cambia en lo único que tiene el canal.' : `Se cambia en las ${n} cosas del canal.`;
}

export function TagEditPopover({ tag, anchor, onClose }: TagEditPopoverProps) {
  const data = useStore(appStore, (s) => s.data);
  const [text, setText] = useState(tag);
  const box = useRef<HTMLDivElement>(null);
  const name = normalizeTag(text);
  const merging = !!name && name !== tag && tagExists(data, name);
  const { items, notes } = taggedRecords(data, tag);
  const count = items.length + notes.length;

  const save = () => {
    if (name && name !== tag && renameTag(tag, name)) {
      appStore.setState({ view: 'tag:' + name });
      toast(merging ? `#${tag} quedó junto con #${name}` : `Ahora es #${name}`);
    }
    onClose();
  };
  const latest = useRef(save);
  latest.current = save;

  useEffect(() => {
    const onDown = (e: PointerEvent) => {
      const t = e.target as Node;
      if (box.current?.contains(t) || anchor.contains(t)) return;
      latest.current();
    };
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.stopPropagation();
      latest.current();
    };
    document.addEventListener('pointerdown', onDown, true);
    window.addEventListener('keydown', onKey, true);
    return () => {
      document.removeEventListener('pointerdown', onDown, true);
      window.removeEventListener('keydown', onKey, true);
    };
  }, [anchor]);

  const container = anchor.closest<HTMLElement>('.detail-view') ?? document.body;
  const a = anchor.getBoundingClientRect();
  const c = container.getBoundingClientRect();
  const style = { top: a.bottom - c.top + container.scrollTop + 6 + 'px', right: Math.max(8, c.right - a.right) + 'px' };

  let note: { text: string; warn?: boolean } | null = null;
  if (!name) note = { text: 'Tiene que empezar con una letra.' };
  else if (merging) note = { text: `Ya tenés el canal #${name}: al guardar, los dos quedan juntos.`, warn: true };
  else if (name !== text) note = { text: `Se va a guardar como #${name}.` };

  return (
    <div class="popover tag-edit" ref={box} style={style} role="dialog" aria-label={'Editar #' + tag}>
      <label class="tag-name-field">
        <span class="tag-hash">#</span>
        <input
          value={text}
          onInput={(e) => setText(e.currentTarget.value.replace(/^#+/, ''))}
          onFocus={(e) => e.currentTarget.select()}
          onKeyDown={(e) => {
            if (e.key === 'Enter') {
              e.preventDefault();
              save();
            }
          }}
        />
      </label>
      {note && <small class={note.warn ? 'field-note warn' : 'field-note'}>{note.text}</small>}
      <TagStyleForm
        color={tagColor(data, tag)}
        icon={tagIcon(data, tag)}
        onColor={(color) => saveTagStyle(tag, { color })}
        onIcon={(icon) => saveTagStyle(tag, { icon })}
      />
      <div class="popover-foot">
        <small>{footerText(count)}</small>
        <button type="button" class="btn primary small" onClick={save}>
          {merging ? 'Juntar' : 'Listo'}
        </button>
      </div>
    </div>
  );
}
