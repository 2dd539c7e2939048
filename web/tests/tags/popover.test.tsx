import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { getRecord } from '../../src/model/data';
import * as A from '../../src/store/actions';
import { appStore } from '../../src/store/appStore';
import { TagEditPopover } from '../../src/tags/TagEditPopover';
import { DetailHeader } from '../../src/views/DetailHeader';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));

function type(input: HTMLInputElement, value: string) {
  input.value = value;
  act(() => void input.dispatchEvent(new Event('input', { bubbles: true })));
}

describe('TagEditPopover', () => {
  it('renaming onto an existing tag merges and says so', () => {
    const l = A.addList({ name: 'T', type: 'tareas' });
    const a = A.addItem(l, 'Uno #trabajo #laburo')!;
    A.addItem(l, 'Dos #laburo');
    const anchor = document.createElement('button');
    host.appendChild(anchor);
    let closed = false;
    const box = document.createElement('div');
    host.appendChild(box);
    act(() => render(<TagEditPopover tag="trabajo" anchor={anchor} onClose={() => (closed = true)} />, box));
    const field = box.querySelector<HTMLInputElement>('input')!;
    type(field, '#Laburo');
    expect(box.textContent).toContain('Ya tenés el canal #laburo: al guardar, los dos quedan juntos.');
    expect(box.querySelector('.btn')?.textContent).toBe('Juntar');
    act(() => void field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })));
    expect(closed).toBe(true);
    expect(getRecord(appStore.getState().data.items, a.id)!.tags).toEqual(['laburo']);
    expect(appStore.getState().view).toBe('tag:laburo');
    expect(appStore.getState().toasts.at(-1)?.title).toBe('#trabajo quedó junto con #laburo');
  });

  it('notes a name that does not begin with a letter or that changes form', () => {
    const anchor = document.createElement('button');
    host.appendChild(anchor);
    const box = document.createElement('div');
    host.appendChild(box);
    act(() => render(<TagEditPopover tag="casa" anchor={anchor} onClose={() => {}} />, box));
    const field = box.querySelector<HTMLInputElement>('input')!;
    type(field, '2024');
    expect(box.textContent).toContain('Tiene que empezar con una letra.');
    type(field, 'Mi Casa');
    expect(box.textContent).toContain('Se va a guardar como #mi-casa.');
  });
});

describe('DetailHeader', () => {
  it('closes at a side and creates at the top', () => {
    let closed = 0;
    act(() => render(<DetailHeader title="Canales" back={() => {}} onClose={() => closed++} />, host));
    expect(host.querySelector('[aria-label="Volver"]')).not.toBeNull();
    act(() => host.querySelector<HTMLButtonElement>('[aria-label="Cerrar"]')!.click());
    expect(closed).toBe(1);
    act(() => A.setSettings({ place: 'top' }));
    expect(host.querySelector('[aria-label="Cerrar"]')).toBeNull();
    expect(host.textContent).toContain('Crear');
  });
});
