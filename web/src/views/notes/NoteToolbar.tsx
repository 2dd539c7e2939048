// The formatting bar over a note's body. Every button keeps the selection
// (it never takes the focus) and shows whether its format is on at the caret.
import { useState } from 'preact/hooks';
import { Icon } from '../../ui/Icon';
import type { Editor } from './noteEditor';

type Chain = ReturnType<Editor['chain']>;

interface Tool {
  label: string;
  icon: string;
  active: (e: Editor) => boolean;
  run: (c: Chain) => Chain;
}

const TOOLS: readonly Tool[] = [
  { label: 'Título', icon: 'type', active: (e) => e.isActive('heading', { level: 2 }), run: (c) => c.toggleHeading({ level: 2 }) },
  { label: 'Subtítulo', icon: 'type', active: (e) => e.isActive('heading', { level: 3 }), run: (c) => c.toggleHeading({ level: 3 }) },
  { label: 'Negrita', icon: 'bold', active: (e) => e.isActive('bold'), run: (c) => c.toggleBold() },
  { label: 'Cursiva', icon: 'italic', active: (e) => e.isActive('italic'), run: (c) => c.toggleItalic() },
  { label: 'Subrayado', icon: 'underline', active: (e) => e.isActive('underline'), run: (c) => c.toggleUnderline() },
  { label: 'Tachado', icon: 'strike', active: (e) => e.isActive('strike'), run: (c) => c.toggleStrike() },
  { label: 'Resaltar', icon: 'highlighter', active: (e) => e.isActive('highlight'), run: (c) => c.toggleHighlight() },
  { label: 'Lista con viñetas', icon: 'list', active: (e) => e.isActive('bulletList'), run: (c) => c.toggleBulletList() },
  { label: 'Lista numerada', icon: 'listOrdered', active: (e) => e.isActive('orderedList'), run: (c) => c.toggleOrderedList() },
  { label: 'Lista de tareas', icon: 'squareCheck', active: (e) => e.isActive('taskList'), run: (c) => c.toggleTaskList() },
];

const MORE: readonly Omit<Tool, 'active'>[] = [
  { label: 'Cita', icon: 'quote', run: (c) => c.toggleBlockquote() },
  { label: 'Bloque de código', icon: 'code', run: (c) => c.toggleCodeBlock() },
  { label: 'Línea divisoria', icon: 'minus', run: (c) => c.setHorizontalRule() },
  { label: 'Quitar formato', icon: 'x', run: (c) => c.unsetAllMarks().clearNodes() },
];

const WEB_SCHEME = /^https?:\/\//i;

/** The address the link form writes: the secure web scheme in front unless a web scheme is there. */
export function linkAddress(text: string): string {
  const url = text.trim();
  if (!url) return '';
  return WEB_SCHEME.test(url) ? url : 'https://' + url;
}

// Buttons act on mouse down's default being kept from moving the focus.
const keepSelection = (e: MouseEvent) => e.preventDefault();

function ToolButton({ label, icon, on, onClick }: { label: string; icon: string; on?: boolean; onClick: () => void }) {
  return (
    <button
      type="button"
      class={'tool' + (on ? ' on' : '')}
      aria-label={label}
      title={label}
      aria-pressed={on === undefined ? undefined : on}
      onMouseDown={keepSelection}
      onClick={onClick}
    >
      <Icon name={icon} size={15} />
      {label === 'Título' && <span class="tool-level">2</span>}
      {label === 'Subtítulo' && <span class="tool-level">3</span>}
    </button>
  );
}

function LinkForm({ editor, onDone }: { editor: Editor; onDone: () => void }) {
  const [url, setUrl] = useState(() => String(editor.getAttributes('link').href ?? ''));
  const apply = () => {
    const href = linkAddress(url);
    const chain = editor.chain().focus().extendMarkRange('link');
    (href ? chain.setLink({ href }) : chain.unsetLink()).run();
    onDone();
  };
  const cancel = () => {
    editor.commands.focus();
    onDone();
  };
  return (
    <form
      class="link-form"
      onSubmit={(e) => {
        e.preventDefault();
        apply();
      }}
    >
      <input
        value={url}
        placeholder="https://"
        aria-label="Dirección del enlace"
        maxLength={2000}
        autoFocus
        onInput={(e) => setUrl(e.currentTarget.value)}
        onKeyDown={(e) => {
          if (e.key !== 'Escape') return;
          e.preventDefault();
          e.stopPropagation();
          cancel();
        }}
      />
      <button type="submit" class="btn primary small">
        Aplicar
      </button>
      <button type="button" class="btn small" onClick={cancel}>
        Cancelar
      </button>
    </form>
  );
}

export function NoteToolbar({ editor }: { editor: Editor; revision: number }) {
  const [open, setOpen] = useState<'link' | 'more' | null>(null);
  const toggle = (which: 'link' | 'more') => setOpen((o) => (o === which ? null : which));
  return (
    <div class="note-toolbar">
      <div class="tool-row" role="toolbar" aria-label="Formato">
        {TOOLS.map((t) => (
          <ToolButton key={t.label} label={t.label} icon={t.icon} on={t.active(editor)} onClick={() => t.run(editor.chain().focus()).run()} />
        ))}
        <ToolButton label="Enlace" icon="link" on={editor.isActive('link')} onClick={() => toggle('link')} />
        <ToolButton label="Más formatos" icon="more" on={open === 'more'} onClick={() => toggle('more')} />
      </div>
      {open === 'link' && <LinkForm editor={editor} onDone={() => setOpen(null)} />}
      {open === 'more' && (
        <div class="tool-row more" role="toolbar" aria-label="Más formatos">
          {MORE.map((t) => (
            <button
              key={t.label}
              type="button"
              class="tool wide"
              onMouseDown={keepSelection}
              onClick={() => {
                t.run(editor.chain().focus()).run();
                setOpen(null);
              }}
            >
              <Icon name={t.icon} size={15} />
              {t.label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
