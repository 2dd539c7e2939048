// The contacts view: a searchable list of people and clients beside the card
// of the one chosen (or of a new one).
import { useEffect, useMemo, useState } from 'preact/hooks';
import { closeDetail } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { Segmented } from '../../ui/controls';
import { DetailHeader } from '../DetailHeader';
import { EmptyState } from '../../ui/EmptyState';
import { Icon } from '../../ui/Icon';
import { ContactAvatar } from './ContactAvatar';
import { ContactCard } from './ContactCard';
import {
  allContacts,
  chargesOf,
  contactColor,
  contactName,
  fullName,
  prefillFromQuery,
  searchContacts,
  type ContactEntry,
  type ContactFields,
} from '../../contacts/contacts';

type Show = 'all' | 'clients';

const SHOW_OPTIONS = [
  { value: 'all', label: 'Todos' },
  { value: 'clients', label: 'Clientes' },
] as const;

/** The line under a contact's name: company (beside a name) and e-mail or phone. */
export function contactDetailLine(e: ContactEntry): string {
  const parts = [fullName(e) ? e.company.trim() : '', e.email.trim() || e.phone.trim()].filter(Boolean);
  return parts.length ? parts.join(' · ') : 'Sin datos';
}

function ContactRow({ entry, current, onPick }: { entry: ContactEntry; current: boolean; onPick: () => void }) {
  const name = contactName(entry);
  return (
    <button type="button" class={current ? 'contact-row current' : 'contact-row'} onClick={onPick}>
      <ContactAvatar name={name} color={contactColor(entry)} />
      <span class="contact-row-text">
        <strong>{name}</strong>
        <small>{contactDetailLine(entry)}</small>
      </span>
      {entry.google && <span class="contact-tag">Google</span>}
    </button>
  );
}

export function ContactsView() {
  const data = useStore(appStore, (s) => s.data);
  const [query, setQuery] = useState('');
  const [show, setShow] = useState<Show>('all');
  const [selected, setSelected] = useState<string | null>(null);
  const [draft, setDraft] = useState<Partial<ContactFields> | null>(null);
  // Each "Nuevo contacto" starts a fresh card, even over one already open.
  const [draftNo, setDraftNo] = useState(0);

  const entries = allContacts(data);
  // Every contact against every item: worked out once per data change, not per keystroke.
  const charges = useMemo(() => new Map(entries.map((e) => [e.id, chargesOf(data, e)])), [data, entries]);
  const chargesFor = (e: ContactEntry) => charges.get(e.id) ?? [];
  const rows = searchContacts(entries, query).filter((e) => show === 'all' || chargesFor(e).length > 0);
  const entry = selected ? entries.find((e) => e.id === selected) : undefined;

  useEffect(() => {
    if (selected && !entry) setSelected(null);
  }, [selected, entry]);

  const startNew = () => {
    setSelected(null);
    setDraft(query.trim() ? prefillFromQuery(query) : {});
    setDraftNo((n) => n + 1);
  };
  const pick = (id: string) => {
    setDraft(null);
    setSelected(id);
  };
  const back = () => {
    setDraft(null);
    setSelected(null);
  };

  const some = entries.length > 0;
  const open = draft != null || entry != null;
  return (
    <div class="detail-view contacts-view">
      <DetailHeader
        title="Contactos"
        eyebrow="Tus personas y clientes"
        lead={<Icon name="contact" />}
        onClose={closeDetail}
        actions={
          <button type="button" class="btn small" onClick={startNew}>
            <Icon name="plus" size={15} />
            Nuevo contacto
          </button>
        }
      />
      <div class={open ? 'contacts-panes open' : 'contacts-panes'}>
        <div class="contacts-list">
          <label class="search-field">
            <Icon name="search" size={15} />
            <input
              value={query}
              placeholder="Buscar por nombre, empresa, mail o teléfono"
              aria-label="Buscar contactos"
              onInput={(e) => setQuery(e.currentTarget.value)}
            />
          </label>
          <Segmented options={SHOW_OPTIONS} value={show} onChange={setShow} label="Mostrar" full />
          {rows.length ? (
            <div class="contact-rows">
              {rows.map((e) => (
                <ContactRow key={e.id} entry={e} current={e.id === selected} onPick={() => pick(e.id)} />
              ))}
            </div>
          ) : (
            <EmptyState
              icon="contact"
              title={some ? 'No hay contactos con eso' : 'Todavía no hay contactos'}
              text={
                some
                  ? 'Probá con otra parte del nombre, la empresa o el teléfono.'
                  : 'Creá el primero. También se suman solos al escribir el cliente de un cobro.'
              }
            >
              {query.trim() && (
                <button type="button" class="btn small" onClick={startNew}>
                  {'Crear «' + query.trim() + '»'}
                </button>
              )}
            </EmptyState>
          )}
        </div>
        <div class="contacts-detail">
          {draft != null ? (
            <ContactCard key={'new' + draftNo} prefill={draft} charges={[]} onBack={back} onSaved={pick} />
          ) : entry ? (
            <ContactCard key={entry.id} entry={entry} charges={chargesFor(entry)} onBack={back} onSaved={pick} />
          ) : (
            <EmptyState icon="contact" title="Elegí un contacto" text="Vas a ver sus datos y sus cobros." />
          )}
        </div>
      </div>
    </div>
  );
}
