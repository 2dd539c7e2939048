// One contact, new or stored: its fields, saved as they lose focus (a new
// one with its own button), and what can be done with it.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { getRecord } from '../../model/data';
import { go, toast } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { activeLists } from '../../store/selectors';
import { sharingReady } from '../../share/config';
import { openSharePicker, type Recipient } from '../../share/open';
import { Icon } from '../../ui/Icon';
import { createContact, deleteContact, updateContact } from '../../contacts/contactActions';
import { ContactAvatar } from './ContactAvatar';
import {
  CONTACT_FIELDS,
  CONTACT_LIMITS,
  avatarColor,
  cleanContactFields,
  contactColor,
  contactName,
  fullName,
  isValidContact,
  type ContactEntry,
  type ContactField,
  type ContactFields,
} from '../../contacts/contacts';

export interface ContactCardProps {
  /** The stored entry; absent for a new contact. */
  entry?: ContactEntry;
  prefill?: Partial<ContactFields>;
  charges: string[];
  onBack: () => void;
  /** The contact now shown was stored under this id. */
  onSaved: (id: string) => void;
}

const LABELS: Record<ContactField, string> = {
  first: 'Nombre',
  last: 'Apellido',
  company: 'Empresa',
  email: 'Mail',
  phone: 'Teléfono',
  desc: 'Descripción',
};

function fieldsOf(source: Partial<ContactFields> | undefined): ContactFields {
  const out = {} as ContactFields;
  for (const f of CONTACT_FIELDS) out[f] = source?.[f] ?? '';
  return out;
}

/**
 * The fields the user changed, cleaned, that differ from the stored entry. A
 * field left as stored is never rewritten: a text read from a backup may be
 * longer than the editor allows and must not be cut by an edit elsewhere.
 */
/** The person the share picker invites: a name and what there is to reach them. */
function shareRecipient(c: ContactFields): Recipient {
  const to: Recipient = { name: fullName(c) || c.company.trim() || c.email.trim() || 'Contacto' };
  if (c.email.trim()) to.email = c.email.trim();
  if (c.phone.trim()) to.phone = c.phone.trim();
  return to;
}

function changesFrom(entry: ContactEntry, values: ContactFields): Partial<ContactFields> {
  const edited: Partial<ContactFields> = {};
  for (const f of CONTACT_FIELDS) if (values[f] !== entry[f]) edited[f] = values[f];
  const clean = cleanContactFields(edited);
  const out: Partial<ContactFields> = {};
  for (const f of CONTACT_FIELDS) if (f in clean && clean[f] !== entry[f]) out[f] = clean[f];
  return out;
}

/** Opens the list of the contact's charges, and the charge itself when there is only one. */
export function openCharges(charges: string[]): void {
  const data = appStore.getState().data;
  const first = charges.length ? getRecord(data.items, charges[0]!) : undefined;
  const listId = first?.listId ?? activeLists(data).find((l) => l.type === 'cobros')?.id;
  if (!listId) return;
  go('list:' + listId);
  if (charges.length === 1) appStore.setState({ taskOpen: charges[0]! });
}

function chargesLine(entry: ContactEntry | undefined, n: number): string {
  if (!entry) return 'Se guarda en Brisel';
  if (n > 0) return `${n} ${n === 1 ? 'cobro' : 'cobros'}`;
  return 'En Brisel';
}

export function ContactCard({ entry, prefill, charges, onBack, onSaved }: ContactCardProps) {
  const [values, setValues] = useState<ContactFields>(() => fieldsOf(entry ?? prefill));
  const [asking, setAsking] = useState(false);
  // The stored values the fields last followed: a field the user has not
  // changed since then takes a newer stored value (a sync) instead of
  // writing the old one back.
  const seen = useRef(fieldsOf(entry));
  const valid = isValidContact(values);
  // The autofocus attribute is honoured only once per page, so a new card focuses its first field itself.
  const firstField = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    if (!entry) firstField.current?.focus();
  }, []);

  useEffect(() => {
    if (!entry) return;
    const before = seen.current;
    seen.current = fieldsOf(entry);
    setValues((v) => {
      const next = { ...v };
      for (const f of CONTACT_FIELDS) if (v[f] === before[f]) next[f] = entry[f];
      return next;
    });
  }, [entry]);

  const save = () => {
    if (!entry || !isValidContact(values)) return;
    // Deleted here or elsewhere: nothing left to save into.
    const stored = entry.local ? getRecord(appStore.getState().data.contacts, entry.id) : null;
    if (entry.local && (!stored || stored.deleted === true)) return;
    const changes = changesFrom(entry, values);
    if (!Object.keys(changes).length) return;
    const id = updateContact(entry, changes);
    if (id !== entry.id) onSaved(id);
  };
  // A card closed while a field still has focus gets no blur: save on the way out.
  const latestSave = useRef(save);
  latestSave.current = save;
  useEffect(() => () => latestSave.current(), []);

  // The question takes more room than the buttons it replaces: it is brought
  // into view, or at the bottom of a short panel its buttons stay out of reach.
  const confirm = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    if (asking) confirm.current?.scrollIntoView?.({ block: 'nearest' });
  }, [asking]);

  const create = () => {
    if (!valid) return;
    const id = createContact(values);
    toast('Contacto creado');
    onSaved(id);
  };

  const remove = () => {
    if (!entry) return;
    deleteContact(entry.id);
    onBack();
    toast('Contacto borrado');
  };

  const set = (f: ContactField, value: string) => setValues((v) => ({ ...v, [f]: value }));
  const field = (f: ContactField, type = 'text') => (
    <label class="contact-field" key={f}>
      <span class="field-label">{LABELS[f]}</span>
      {f === 'desc' ? (
        <textarea
          rows={3}
          value={values.desc}
          maxLength={CONTACT_LIMITS.desc.editor}
          placeholder="Lo que quieras recordar de esta persona"
          onInput={(e) => set('desc', e.currentTarget.value)}
          onBlur={save}
        />
      ) : (
        <input
          type={type}
          value={values[f]}
          maxLength={CONTACT_LIMITS[f].editor}
          ref={f === 'first' ? firstField : undefined}
          onInput={(e) => set(f, e.currentTarget.value)}
          onBlur={save}
        />
      )}
    </label>
  );

  const name = entry ? contactName(values) : 'Nuevo contacto';
  const color = entry ? contactColor(entry) : avatarColor(contactName(values));
  return (
    <div class="contact-card">
      <div class="contact-card-head">
        <button type="button" class="icon-btn" aria-label="Volver a la lista" title="Volver a la lista" onClick={onBack}>
          <Icon name="arrowLeft" />
        </button>
        <ContactAvatar name={contactName(values)} color={color} size={44} />
        <div class="contact-card-titles">
          <strong class="contact-card-name">{name}</strong>
          <small>{chargesLine(entry, charges.length)}</small>
          {entry?.google && <span class="contact-tag">También en Google</span>}
        </div>
      </div>
      <div class="contact-fields">
        {field('first')}
        {field('last')}
        {field('company')}
        {field('email', 'email')}
        {field('phone', 'tel')}
        {field('desc')}
      </div>
      {entry ? (
        asking ? (
          <div class="contact-confirm" role="alert" ref={confirm}>
            <span>{'¿Borrarlo de Brisel?' + (entry.gid ? ' En Google queda.' : '')}</span>
            <button type="button" class="btn small danger" onClick={remove}>
              Borrar
            </button>
            <button type="button" class="btn small" onClick={() => setAsking(false)}>
              No
            </button>
          </div>
        ) : (
          <div class="contact-actions">
            <button type="button" class="btn small" onClick={() => openCharges(charges)}>
              Ver sus cobros
            </button>
            {sharingReady(appStore.getState()) && (
              <button type="button" class="btn small" onClick={() => openSharePicker(shareRecipient(values), '')}>
                Compartir algo
              </button>
            )}
            <button type="button" class="btn small" onClick={() => setAsking(true)}>
              Borrar
            </button>
          </div>
        )
      ) : (
        <div class="contact-actions">
          <button type="button" class="btn small" onClick={onBack}>
            Cancelar
          </button>
          <button type="button" class="btn small primary" disabled={!valid} onClick={create}>
            Guardar contacto
          </button>
        </div>
      )}
    </div>
  );
}
