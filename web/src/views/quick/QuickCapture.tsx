// Quick capture: one line that becomes a task in a list or a quick note.
// In its own window it takes what the main window offers ("quick-open"),
// sends what it captures ("quick-capture") and hides; as an overlay inside
// the main window it hands the capture to `onDone`.
import { useEffect, useRef, useState } from 'preact/hooks';
import { emit, listen, PAGE_EVENTS } from '../../bridge/commands';
import { hideQuickWindow } from '../../bridge/native';
import { isPlainObject } from '../../model/data';
import { ChoiceSelect, Segmented } from '../../ui/controls';
import { KeyCaps } from '../../ui/KeyCaps';
import { colorTone } from '../../ui/colorTone';
import { shortcutDisplay } from '../../ui/shortcutText';
import { setColorMode } from '../../ui/colorMode';
import type { CaptureEntry, ListRef, QuickOpen } from './quickTypes';

type Kind = CaptureEntry['kind'];

export interface QuickCaptureProps {
  initial?: QuickOpen;
  onDone?: (entry: CaptureEntry | null) => void;
}

const BEFORE_OPEN: QuickOpen = { lists: [], listId: null, shortcut: 'Ctrl+Alt+N', dark: false };
const FOCUS_DELAY_MS = 30;
const KINDS = [
  { value: 'task', label: 'Tarea' },
  { value: 'note', label: 'Nota' },
] as const;

/** A "quick-open" payload as this view can use it. */
export function readQuickOpen(payload: unknown): QuickOpen {
  const p = isPlainObject(payload) ? payload : {};
  const lists: ListRef[] = (Array.isArray(p.lists) ? p.lists : [])
    .filter((l): l is ListRef => isPlainObject(l) && typeof l.id === 'string' && typeof l.name === 'string')
    .map((l) => ({ id: l.id, name: l.name }));
  return {
    lists,
    listId: typeof p.listId === 'string' ? p.listId : null,
    shortcut: typeof p.shortcut === 'string' ? p.shortcut : BEFORE_OPEN.shortcut,
    dark: p.dark === true,
  };
}

const kindFor = (open: QuickOpen): Kind => (open.lists.length ? 'task' : 'note');

export function QuickCapture({ initial, onDone }: QuickCaptureProps) {
  const inWindow = onDone === undefined;
  const [open, setOpen] = useState<QuickOpen>(initial ?? BEFORE_OPEN);
  const [listId, setListId] = useState<string | null>(open.listId);
  const [kind, setKind] = useState<Kind>(kindFor(open));
  const [text, setText] = useState('');
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => field.current?.focus(), []);

  useEffect(() => {
    if (!inWindow) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const off = listen(PAGE_EVENTS.quickOpen, (payload) => {
      const next = readQuickOpen(payload);
      setColorMode(next.dark);
      // This window has no settings of its own: the glass takes the mode's middle tone.
      document.documentElement.style.setProperty('--g-tone', colorTone(next.dark, 50));
      setOpen(next);
      setListId(next.listId);
      setText('');
      setKind(kindFor(next));
      clearTimeout(timer);
      timer = setTimeout(() => field.current?.focus(), FOCUS_DELAY_MS);
    });
    return () => {
      clearTimeout(timer);
      void off.then((stop) => stop());
    };
  }, [inWindow]);

  const finish = (entry: CaptureEntry | null) => {
    if (!inWindow) {
      onDone(entry);
      return;
    }
    const sent = entry ? emit(PAGE_EVENTS.quickCapture, entry).catch(() => {}) : Promise.resolve();
    setText('');
    void sent.then(() => hideQuickWindow().catch(() => {}));
  };

  // Read by the key handler, which is registered once.
  const latest = useRef({ text, kind, listId, finish });
  latest.current = { text, kind, listId, finish };
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.isComposing) return;
      const now = latest.current;
      if (e.key === 'Escape') {
        e.preventDefault();
        now.finish(null);
      } else if (e.key === 'Enter') {
        e.preventDefault();
        const trimmed = now.text.trim();
        if (trimmed) now.finish({ kind: now.kind, text: trimmed, listId: now.listId });
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  const withLists = kind === 'task' && open.lists.length > 0;
  const shown = listId ?? open.lists[0]?.id ?? '';
  return (
    <div class="quick-capture">
      <div class="quick-row">
        <img class="quick-logo" src="/brisel-icon.png" alt="" width={28} height={28} />
        <input
          ref={field}
          class="quick-field"
          value={text}
          placeholder={kind === 'task' ? '¿Qué tenés que hacer?' : 'Escribí una nota rápida'}
          aria-label={kind === 'task' ? '¿Qué tenés que hacer?' : 'Escribí una nota rápida'}
          onInput={(e) => setText(e.currentTarget.value)}
        />
        <KeyCaps shortcut="Enter" />
      </div>
      <div class="quick-foot">
        <Segmented<Kind>
          options={KINDS}
          value={kind}
          onChange={(next) => {
            setKind(next);
            // The switch is a click away from the text: the typing goes on in the field.
            field.current?.focus();
          }}
        />
        {withLists && (
          <span class="quick-list">
            en
            <ChoiceSelect
              label="Lista"
              value={shown}
              options={open.lists.map((l) => [l.id, l.name] as const)}
              onChange={(id) => setListId(id)}
            />
          </span>
        )}
        <small class="quick-hint">Se abre con {shortcutDisplay(open.shortcut)} desde cualquier app</small>
      </div>
    </div>
  );
}
