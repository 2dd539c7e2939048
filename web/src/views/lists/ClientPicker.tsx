// The "Cliente" field of payments and jobs: a name typed freely, or a
// contact taken from the menu, or a new contact made from the typed name.
import { useEffect, useRef, useState } from 'preact/hooks';
import { allContacts, contactColor, contactName, findContactByName, initials, searchContacts, splitName, type ContactEntry } from '../../contacts/contacts';
import { createContact, linkClient } from '../../contacts/contactActions';
import { getRecord } from '../../model/data';
import type { Item } from '../../model/types';
import { toast, updateItem } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { matchRange, menuPlace, type MenuPlace } from './clientMenu';

const LEAVE_MS = 150;

function ContactAvatar({ entry }: { entry: ContactEntry }) {
  return (
    <span class="avatar" style={{ width: '24px', height: '24px', background: contactColor(entry), color: '#fff' }}>
      {initials(contactName(entry))}
    </span>
  );
}

function Marked({ text, query }: { text: string; query: string }) {
  const r = matchRange(text, query);
  if (!r) return <>{text}</>;
  return (
    <>
      {text.slice(0, r[0])}
      <u>{text.slice(r[0], r[1])}</u>
      {text.slice(r[1])}
    </>
  );
}

function placeFor(field: HTMLElement): MenuPlace {
  const r = field.getBoundingClientRect();
  const panel = field.closest('.panel')?.getBoundingClientRect();
  return menuPlace({ top: r.top, bottom: r.bottom, left: r.left, width: r.width }, panel ? panel.right : window.innerWidth, window.innerHeight);
}

export function ClientPicker({ item }: { item: Item }) {
  const data = useStore(appStore, (s) => s.data);
  const field = useRef<HTMLInputElement>(null);
  const [open, setOpen] = useState(false);
  const [hi, setHi] = useState(0);
  const [place, setPlace] = useState<MenuPlace | null>(null);
  const acted = useRef(false);
  const leave = useRef<ReturnType<typeof setTimeout> | null>(null);

  const text = item.client ?? '';
  const query = text.trim();
  const all = allContacts(data);
  const entries = searchContacts(all, query).slice(0, 5);
  const canCreate = query.length >= 2 && !findContactByName(all, query);
  const rows = entries.length + (canCreate ? 1 : 0);
  const linked = item.contactId ? all.find((e) => e.id === item.contactId) : undefined;

  useEffect(() => {
    if (!open || !field.current) return;
    const follow = () => field.current && setPlace(placeFor(field.current));
    follow();
    window.addEventListener('scroll', follow, true);
    window.addEventListener('resize', follow);
    return () => {
      window.removeEventListener('scroll', follow, true);
      window.removeEventListener('resize', follow);
    };
  }, [open]);
  useEffect(() => () => void (leave.current != null && clearTimeout(leave.current)), []);

  const take = (entry: ContactEntry) => {
    acted.current = true;
    linkClient(item.id, entry);
    setOpen(false);
  };
  const create = () => {
    acted.current = true;
    const id = createContact(splitName(query));
    updateItem(item.id, { client: query, contactId: id });
    toast(`«${query}» quedó en Contactos`);
    setOpen(false);
  };
  const choose = (i: number) => (i < entries.length ? take(entries[i]!) : canCreate && create());

  const onBlur = () => {
    leave.current = setTimeout(() => {
      leave.current = null;
      setOpen(false);
      if (acted.current) return;
      const now = getRecord(appStore.getState().data.items, item.id);
      if (!now || !now.client?.trim() || now.contactId) return;
      const found = findContactByName(allContacts(appStore.getState().data), now.client);
      if (found) linkClient(item.id, found);
    }, LEAVE_MS);
  };

  const onKey = (e: KeyboardEvent) => {
    if (e.key === 'Escape' && open) {
      e.stopPropagation();
      setOpen(false);
    } else if ((e.key === 'ArrowDown' || e.key === 'ArrowUp') && rows) {
      e.preventDefault();
      if (!open) setOpen(true);
      setHi((h) => (e.key === 'ArrowDown' ? (h + 1) % rows : (h - 1 + rows) % rows));
    } else if (e.key === 'Enter' && open && rows) {
      e.preventDefault();
      choose(Math.min(hi, rows - 1));
    }
  };

  return (
    <div class="client-picker">
      {linked && <ContactAvatar entry={linked} />}
      <div class="client-field">
        <input
          ref={field}
          value={text}
          maxLength={200}
          aria-label="Cliente"
          placeholder="Buscá en Contactos o escribí el nombre"
          role="combobox"
          aria-expanded={open}
          onFocus={() => {
            acted.current = false;
            if (leave.current != null) clearTimeout(leave.current);
          }}
          onInput={(e) => {
            acted.current = false;
            updateItem(item.id, { client: e.currentTarget.value, contactId: undefined });
            setHi(0);
            setOpen(true);
          }}
          onBlur={onBlur}
          onKeyDown={onKey}
        />
        {open && rows > 0 && place && (
          <div
            class={'client-menu' + (place.up ? ' up' : '')}
            role="listbox"
            style={{ width: place.width + 'px', maxHeight: place.maxHeight + 'px' }}
            onMouseDown={(e) => e.preventDefault()}
          >
            {entries.length > 0 && <div class="client-menu-head">Contactos</div>}
            {entries.map((entry, i) => (
              <button key={entry.id} type="button" role="option" aria-selected={hi === i} class={'client-row' + (hi === i ? ' on' : '')} onClick={() => take(entry)}>
                <ContactAvatar entry={entry} />
                <span class="client-text">
                  <strong>
                    <Marked text={contactName(entry)} query={query} />
                  </strong>
                  <small>{[entry.company || 'Sin empresa', entry.email || entry.phone].filter(Boolean).join(' · ')}</small>
                </span>
                {entry.google && <span class="client-google">Google</span>}
              </button>
            ))}
            {canCreate && (
              <button type="button" role="option" aria-selected={hi === entries.length} class={'client-row create' + (hi === entries.length ? ' on' : '')} onClick={create}>
                <span class="client-text">
                  <strong>{`Crear el contacto «${query}»`}</strong>
                  <small>Se guarda en Contactos</small>
                </span>
              </button>
            )}
          </div>
        )}
      </div>
    </div>
  );
}
