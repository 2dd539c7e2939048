import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { appStore } from '../../src/store/appStore';
import * as A from '../../src/store/actions';
import { TagEditor } from '../../src/tags/TagEditor';
import { TagView } from '../../src/views/tags/TagView';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));

function type(input: HTMLInputElement, value: string) {
  input.value = value;
  act(() => void input.dispatchEvent(new Event('input', { bubbles: true })));
}
function key(input: HTMLInputElement, k: string) {
  act(() => void input.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true })));
}

describe('TagEditor', () => {
  function setup(start: string[] = []) {
    let tags = start;
    const draw = () => render(<TagEditor tags={tags} onChange={(t) => ((tags = t), draw())} />, host);
    act(draw);
    return { field: () => host.querySelector<HTMLInputElement>('.tag-field')!, tags: () => tags };
  }

  it.each([
    ['casa ', null, ['casa']],
    ['Casa de Campo', 'Enter', ['casa-de-campo']],
    ['2024,', null, []],
    ['2024', 'Enter', []],
  ])('%j then %s gives %j', (text, k, want) => {
    const ed = setup();
    type(ed.field(), text);
    if (k) key(ed.field(), k);
    expect(ed.tags()).toEqual(want);
  });

  it('Backspace on an empty field removes the last tag; Escape adds nothing', () => {
    const ed = setup(['a', 'b']);
    key(ed.field(), 'Backspace');
    expect(ed.tags()).toEqual(['a']);
    type(ed.field(), 'nuevo');
    key(ed.field(), 'Escape');
    expect(ed.tags()).toEqual(['a']);
    expect(ed.field().value).toBe('');
  });
});

describe('TagView', () => {
  it('shows the summary, and adds a task to a new default list', () => {
    const rutinas = A.addList({ name: 'Rutinas', type: 'rutinas' });
    A.addItem(rutinas, 'Regar #casa');
    A.addItem(rutinas, 'Barrer #casa');
    A.addNote({ title: 'Ideas', tags: ['casa'] });
    act(() => render(<TagView name="casa" />, host));
    expect(host.querySelector('.tag-hero small')?.textContent).toBe('2 rutinas y una nota');
    const field = host.querySelector<HTMLInputElement>('.add-field')!;
    type(field, 'Pagar la luz');
    key(field, 'Enter');
    expect(host.querySelector('.tag-hero small')?.textContent).toBe('Una tarea, 2 rutinas y una nota');
    expect(appStore.getState().toasts.map((t) => t.title)).toContain('Creé la lista «Tareas»');
  });

  it('an open sheet stays when its item drops the last use of the tag', () => {
    const list = A.addList({ name: 'Casa', type: 'tareas' });
    const id = A.addItem(list, 'Regar #plantas')!.id;
    appStore.setState({ taskOpen: id });
    act(() => render(<TagView name="plantas" />, host));
    expect(host.querySelector('.sheet-view')).not.toBeNull();
    act(() => A.updateItem(id, { tags: [] }));
    expect(host.querySelector('.sheet-view')).not.toBeNull();
    expect(host.textContent).not.toContain('ya no existe');
  });

  it('a name that is not a tag says so', () => {
    act(() => render(<TagView name="viejo" />, host));
    expect(host.textContent).toContain('#viejo ya no existe');
    expect(host.textContent).toContain('Ver los canales');
  });
});
