// The list editor's choices and saving, the new-tag notes and the draft's mail link.
import { beforeEach, describe, expect, it } from 'vitest';
import { addItem, addList } from '../../src/store/actions';
import { activeItems, activeLists } from '../../src/store/selectors';
import { canSave, listModalFor, saveListEditor, withName, withTemplate, withType } from '../../src/modals/listEditor';
import { readNewTag } from '../../src/modals/newTag';
import { mailtoLink } from '../../src/modals/mailto';
import { saveTemplateText } from '../../src/modals/SmallDialogs';
import { saveTemplate } from '../../src/templates/templates';
import { createTag } from '../../src/tags/tagOps';
import { freshStore, state } from '../assistant/fixture';
import { appStore } from '../../src/store/appStore';

beforeEach(() => freshStore());
const lastToast = () => state().toasts.at(-1);

describe('list editor', () => {
  it('fills the name of a type while the name is automatic, and keeps a typed one', () => {
    const fresh = listModalFor();
    expect(fresh).toMatchObject({ name: '', ltype: 'personalizada', icon: 'sparkles', color: 'gris', autoName: true });
    expect(withType(fresh, 'reuniones')).toMatchObject({ name: 'Reuniones', icon: 'video', color: 'azul', autoName: true });
    const typed = withType(withName(fresh, 'Equipo'), 'reuniones');
    expect(typed).toMatchObject({ name: 'Equipo', ltype: 'reuniones' });
    expect(withType(withType(fresh, 'reuniones'), 'personalizada').name).toBe('');
    // An icon and colour chosen by hand stay.
    expect(withType({ ...fresh, icon: 'star', iconSet: true, color: 'rosa', colorSet: true }, 'cobros')).toMatchObject({ icon: 'star', color: 'rosa' });
  });

  it('takes a template and drops it again with its automatic name', () => {
    const m = withTemplate(listModalFor(), 'b:mudanza');
    expect(m).toMatchObject({ tpl: 'b:mudanza', name: 'Mudanza', ltype: 'tareas', icon: 'home', color: 'naranja' });
    expect(withTemplate(m, null)).toMatchObject({ tpl: null, name: '' });
    expect(withTemplate(withName(listModalFor(), 'Casa nueva'), 'b:mudanza').name).toBe('Casa nueva');
  });

  it('saves only with a non-blank name', () => {
    expect(canSave(withName(listModalFor(), '   '))).toBe(false);
    saveListEditor(withName(listModalFor(), '   '));
    expect(activeLists(state().data)).toHaveLength(0);
  });

  it('creates a list from a template with its items and says how many', () => {
    saveListEditor(withTemplate(listModalFor(), 'b:cliente'));
    const [list] = activeLists(state().data);
    expect(list).toMatchObject({ name: 'Cliente nuevo', type: 'trabajos' });
    expect(activeItems(state().data).filter((i) => i.listId === list!.id)).toHaveLength(6);
    expect(state().view).toBe('list:' + list!.id);
    expect(lastToast()).toMatchObject({ title: 'Lista «Cliente nuevo» creada', body: 'Con 6 cosas de la plantilla, sin marcar.' });
  });

  it('a template without items, a blank list and an edit say their own texts', () => {
    const source = addList({ name: 'Vacía', type: 'tareas' });
    const tpl = saveTemplate(source, 'Nada')!;
    saveListEditor(withTemplate(listModalFor(), tpl));
    expect(lastToast()).toMatchObject({ title: 'Lista «Nada» creada', body: 'Ya aparece en tu panel.' });
    // Only with an account does the list reach the user's other computers.
    appStore.setState({ account: { name: 'Ana', email: 'ana@example.com', picture: '' }, localOnly: false });
    saveListEditor(withTemplate(listModalFor(), tpl));
    expect(lastToast()).toMatchObject({ body: 'Ya aparece en tu panel en todos tus equipos.' });
    saveListEditor({ ...listModalFor(source), name: 'Llena', ltype: 'cobros' });
    expect(lastToast()).toMatchObject({ title: 'Lista actualizada' });
    expect(activeLists(state().data).find((l) => l.id === source)).toMatchObject({ name: 'Llena', type: 'cobros' });
  });

  it('a saved template copies the items unmarked and says so', () => {
    const list = addList({ name: 'Súper', type: 'tareas' });
    addItem(list, 'Pan', { done: true, subs: [{ t: 'integral', done: true }] });
    const id = saveTemplate(list, '  Compras  ')!;
    expect(state().data.templates[id]).toMatchObject({ name: 'Compras', items: [{ title: 'Pan', subs: [{ t: 'integral', done: false }] }] });
    expect(saveTemplateText(1, 'Súper')).toBe('Se guarda una copia de la única cosa de «Súper», sin marcar y sin fechas. La lista sigue igual.');
    expect(saveTemplateText(3, 'Súper')).toBe('Se guarda una copia de las 3 cosas de «Súper», todas sin marcar y sin fechas. La lista sigue igual.');
  });
});

describe('new tag', () => {
  it.each([
    ['', ''],
    ['123', 'Tiene que empezar con una letra.'],
    ['viajes', ''],
    ['Viajes Largos', 'Se va a guardar como #viajes-largos.'],
    ['casa', 'Ya tenés el canal #casa.'],
  ])('%j → %j', (typed, note) => {
    createTag('casa', 'verde', '');
    expect(readNewTag(state().data, typed).note).toBe(note);
  });
});

describe('mail link', () => {
  it('encodes every part, so nothing can add headers', () => {
    const link = mailtoLink({ to: 'ana@example.com?bcc=x@evil.com', subject: 'Hola\r\nBcc: x@evil.com', body: 'a&b=c\nfin' });
    expect(link).toBe('mailto:ana%40example.com%3Fbcc%3Dx%40evil.com?subject=Hola%0D%0ABcc%3A%20x%40evil.com&body=a%26b%3Dc%0D%0Afin');
    expect(link.match(/[?&]/g)).toHaveLength(2);
  });
  it('leaves out a recipient without "@"', () => {
    expect(mailtoLink({ to: 'Ana', subject: 'Hola', body: '' })).toBe('mailto:?subject=Hola&body=');
  });
});
