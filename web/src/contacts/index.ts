export * from './contacts';
export { createContact, deleteContact, linkClient, updateContact } from './contactActions';
