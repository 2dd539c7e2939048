// Writing contacts: every store of a contact is stamped and marks the data dirty.
import { now } from '../lib/clock';
import { newId } from '../model/data';
import type { Contact } from '../model/types';
import { updateItem } from '../store/actions';
import { putRecord, updateRecord } from '../store/records';
import { CONTACT_FIELDS, cleanContactFields, contactName, type ContactEntry, type ContactFields } from './contacts';

function storeNew(fields: Partial<ContactFields>, gid?: string): string {
  const at = now();
  const contact: Contact = {
    id: newId('c'),
    first: '',
    last: '',
    company: '',
    email: '',
    phone: '',
    desc: '',
    ...fields,
    createdAt: at,
    updatedAt: at,
  };
  if (gid) contact.gid = gid;
  putRecord('contacts', contact);
  return contact.id;
}

/** Stores a new contact from the given fields and answers its id. */
export function createContact(fields: Partial<Record<string, unknown>>): string {
  return storeNew(cleanContactFields(fields));
}

/**
 * Applies the changes to the entry; an entry not stored yet is stored first.
 * Answers the stored id.
 */
export function updateContact(entry: ContactEntry, changes: Partial<Record<string, unknown>>): string {
  const clean = cleanContactFields(changes);
  if (!entry.local) {
    const base: Partial<ContactFields> = {};
    for (const f of CONTACT_FIELDS) base[f] = entry[f];
    return storeNew({ ...cleanContactFields(base), ...clean }, entry.gid);
  }
  updateRecord('contacts', entry.id, () => clean);
  return entry.id;
}

export function deleteContact(id: string): void {
  updateRecord('contacts', id, () => ({ deleted: true }));
}

/** Links a charge to the contact, storing the contact first when needed. */
export function linkClient(itemId: string, entry: ContactEntry): void {
  const id = entry.local ? entry.id : updateContact(entry, {});
  updateItem(itemId, { client: contactName(entry), contactId: id });
}
