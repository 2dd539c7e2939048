import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Editor } from '@tiptap/core';
import * as A from '../../src/store/actions';
import { appStore, initialState } from '../../src/store/appStore';
import { NoteView } from '../../src/views/notes/NoteView';

let host: HTMLElement;
let id: string;
beforeEach(() => {
  appStore.setState(initialState());
  id = A.addNote({ title: 'Ideas', html: '<p>uno</p>' });
  host = document.createElement('div');
  document.body.appendChild(host);
});
afterEach(() => {
  act(() => void render(null, host));
  host.remove();
  vi.useRealTimers();
});

const stored = () => appStore.getState().data.notes[id]!;

/** Renders the note and waits for its editor (its code loads on first use). */
async function open(): Promise<Editor> {
  act(() => void render(<NoteView id={id} />, host));
  // The first load compiles the editor's module, which takes a while on a busy machine.
  await vi.waitFor(() => expect(host.querySelector('.note-body-editor')).not.toBeNull(), { timeout: 20_000, interval: 20 });
  return (host.querySelector('.note-body-editor') as HTMLElement & { editor: Editor }).editor;
}

const outside = (html: string) => act(() => void appStore.setState((s) => ({ data: { ...s.data, notes: { ...s.data.notes, [id]: { ...stored(), html, updatedAt: stored().updatedAt + 10 } } } })));

describe('the open note and its stored body', { timeout: 30_000 }, () => {
  it('opening and leaving without typing writes nothing', async () => {
    const before = stored().updatedAt;
    await open();
    act(() => void render(null, host));
    expect(stored().updatedAt).toBe(before);
  });

  it('an outside change shows when no edit waits, and never replaces a waiting edit', async () => {
    const editor = await open();
    outside('<p>de sync</p>');
    expect(editor.getHTML()).toBe('<p>de sync</p>');

    vi.useFakeTimers();
    act(() => void editor.commands.insertContent('mío '));
    expect(host.textContent).toContain('Guardando…');
    outside('<p>otra vez</p>');
    expect(editor.getText()).toContain('mío');
    act(() => void vi.advanceTimersByTime(400));
    expect(stored().html).toContain('mío');
    expect(host.textContent).toContain('Guardado');
  });

  it('the copy made from the menu carries what was typed a moment ago', async () => {
    const editor = await open();
    vi.useFakeTimers();
    act(() => void editor.commands.insertContent('recién '));
    act(() => void appStore.setState({ pop: { type: 'noteMore', id, x: 0, y: 0, ay: 0 } }));
    const duplicate = [...host.querySelectorAll<HTMLElement>('[role="menuitem"]')].find((b) => b.textContent === 'Duplicar')!;
    act(() => duplicate.click());
    const copy = Object.values(appStore.getState().data.notes).find((n) => n.title === 'Ideas (copia)')!;
    expect(copy.html).toContain('recién');
    expect(appStore.getState().view).toBe('note:' + copy.id);
  });

  it('stored HTML with a script, a handler or a script link loads without them', async () => {
    act(() => void A.updateNote(id, { html: '<p>a<img src="x" onerror="window.__ran=1"><a href="javascript:window.__ran=2">b</a></p><script>window.__ran=3</script>' }));
    const editor = await open();
    expect(editor.getHTML()).toBe('<p>ab</p>');
    expect(host.querySelector('img, script, [onerror]')).toBeNull();
    expect((window as { __ran?: number }).__ran).toBeUndefined();
  });
});
