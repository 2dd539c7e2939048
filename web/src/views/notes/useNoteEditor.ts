// Mounts the body editor of one note (its code is loaded on first use) and
// keeps it and the stored body in step.
import { useEffect, useRef, useState } from 'preact/hooks';
import { getRecord } from '../../model/data';
import { updateNote } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { onBeforeSave } from '../../store/persist';
import { BodySaver } from './bodySaver';
import type { Editor } from './noteEditor';

function storedBody(id: string): string | null {
  const note = getRecord(appStore.getState().data.notes, id);
  return note && !note.deleted ? note.html : null;
}

export interface NoteEditorState {
  editor: Editor | null;
  saving: boolean;
  /** Changes with every transaction, so the toolbar shows the formats at the caret. */
  revision: number;
  /** Puts the caret at the start of the body (as soon as the editor is there). */
  focusStart: () => void;
}

export function useNoteEditor(id: string, html: string, mount: { current: HTMLElement | null }): NoteEditorState {
  const [editor, setEditor] = useState<Editor | null>(null);
  const [saving, setSaving] = useState(false);
  const [revision, setRevision] = useState(0);
  const saver = useRef<BodySaver | null>(null);
  const made = useRef<Editor | null>(null);
  const wantFocus = useRef(false);

  useEffect(() => {
    let gone = false;
    let stopHook = () => {};
    void import('./noteEditor').then(({ createNoteEditor, loadHtml, normaliseHtml }) => {
      const element = mount.current;
      const start = storedBody(id);
      if (gone || !element || start === null) return;
      const ed = createNoteEditor(element, start, () => saver.current?.changed());
      made.current = ed;
      saver.current = new BodySaver(
        { current: () => ed.getHTML(), normalise: (h) => normaliseHtml(ed, h), load: (h) => loadHtml(ed, h) },
        () => storedBody(id),
        (body) => updateNote(id, { html: body }),
        setSaving,
      );
      stopHook = onBeforeSave(() => saver.current?.flush());
      ed.on('transaction', () => setRevision((n) => n + 1));
      setEditor(ed);
      if (wantFocus.current) ed.commands.focus('start');
      wantFocus.current = false;
    });
    return () => {
      gone = true;
      stopHook();
      saver.current?.flush();
      saver.current = null;
      made.current?.destroy();
      made.current = null;
    };
  }, [id]);

  useEffect(() => {
    saver.current?.storedChanged(html);
  }, [html, editor]);

  const focusStart = () => {
    if (made.current) made.current.commands.focus('start');
    else wantFocus.current = true;
  };

  return { editor, saving, revision, focusStart };
}
