// List templates: four that come with Brisel and the user's own, saved from a list.
import { now } from '../lib/clock';
import { newId } from '../model/data';
import type { ListType, Template, TemplateItem } from '../model/types';
import { addItem } from '../store/actions';
import { appStore } from '../store/appStore';
import { putRecord, readRecord, stampFor } from '../store/records';
import { activeItems } from '../store/selectors';

/** A template as the new-list dialog offers it: `key` is the built-in key or the record's id. */
export interface OfferedTemplate {
  key: string;
  name: string;
  type: ListType;
  icon: string;
  color: string;
  items: TemplateItem[];
  builtin: boolean;
}

const plain = (title: string, subs: string[] = []): TemplateItem => ({ title, desc: '', subs: subs.map((t) => ({ t, done: false })) });

function builtin(key: string, name: string, type: ListType, icon: string, color: string, items: TemplateItem[]): OfferedTemplate {
  return { key, name, type, icon, color, items, builtin: true };
}

export const BUILTIN_TEMPLATES: readonly OfferedTemplate[] = [
  builtin('b:super', 'Compras del súper', 'tareas', 'cart', 'verde',
    ['Leche', 'Pan', 'Huevos', 'Frutas', 'Verduras', 'Arroz', 'Fideos', 'Yerba', 'Café', 'Papel higiénico', 'Detergente'].map((t) => plain(t))),
  builtin('b:mudanza', 'Mudanza', 'tareas', 'home', 'naranja', [
    plain('Pedir presupuestos de flete'),
    plain('Conseguir cajas y cinta'),
    plain('Avisar el cambio de dirección', ['Banco', 'Trabajo', 'Obra social', 'Correo']),
    plain('Dar de baja o trasladar los servicios', ['Luz', 'Gas', 'Internet']),
    plain('Embalar por ambiente'),
    plain('Limpiar el lugar que se deja'),
    plain('Hacer copias de las llaves nuevas'),
  ]),
  builtin('b:cliente', 'Cliente nuevo', 'trabajos', 'briefcase', 'indigo',
    ['Primera reunión', 'Mandar el presupuesto', 'Firmar el acuerdo', 'Pedir los accesos y materiales', 'Primera entrega', 'Facturar'].map((t) => plain(t))),
  builtin('b:limpieza', 'Limpieza de la casa', 'tareas', 'sparkles', 'turquesa',
    ['Barrer y pasar el trapo', 'Baño', 'Cocina', 'Cambiar las sábanas', 'Sacar la basura', 'Regar las plantas'].map((t) => plain(t))),
];

function offered(t: Template): OfferedTemplate {
  return { key: t.id, name: t.name, type: t.type, icon: t.icon, color: t.color, items: t.items, builtin: false };
}

/** The live user templates, newest first. */
export function userTemplates(): OfferedTemplate[] {
  return Object.values(appStore.getState().data.templates)
    .filter((t) => !t.deleted)
    .sort((a, b) => (b.createdAt ?? 0) - (a.createdAt ?? 0))
    .map(offered);
}

export function findTemplate(key: string): OfferedTemplate | undefined {
  return BUILTIN_TEMPLATES.find((t) => t.key === key) ?? userTemplates().find((t) => t.key === key);
}

/** "una cosa" or "N cosas". */
export function thingsText(n: number): string {
  return n === 1 ? 'una cosa' : `${n} cosas`;
}

/** Adds the template's items, not done, to the list. */
export function applyTemplate(listId: string, key: string): void {
  const tpl = findTemplate(key);
  if (!tpl) return;
  for (const it of tpl.items) {
    addItem(listId, it.title, { desc: it.desc, subs: it.subs.map((s) => ({ t: s.t, done: false })), ...(it.tags?.length ? { tags: [...it.tags] } : {}) });
  }
}

/** Stores a copy of the list's live items, without dates or marks; answers the template's id. */
export function saveTemplate(listId: string, name: string): string | null {
  const list = readRecord('lists', listId);
  const title = name.trim().slice(0, 80);
  if (!list || list.deleted || !title) return null;
  const items = activeItems(appStore.getState().data)
    .filter((i) => i.listId === listId)
    .sort((a, b) => (a.createdAt ?? 0) - (b.createdAt ?? 0))
    .map((i): TemplateItem => ({ title: i.title, desc: i.desc, subs: i.subs.map((s) => ({ t: s.t, done: false })), ...(i.tags?.length ? { tags: [...i.tags] } : {}) }));
  const at = now();
  const tpl: Template = { id: newId('t'), name: title, type: list.type, icon: list.icon, color: list.color, items, createdAt: at, updatedAt: at };
  putRecord('templates', tpl);
  return tpl.id;
}

function markTemplate(id: string, deleted: boolean): void {
  const tpl = readRecord('templates', id);
  if (!tpl) return;
  putRecord('templates', { ...tpl, deleted, updatedAt: stampFor(tpl) });
}

/** Moves a user template to the trash. */
export const deleteTemplate = (id: string) => markTemplate(id, true);
export const restoreTemplate = (id: string) => markTemplate(id, false);
