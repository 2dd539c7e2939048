// Records for the saved states the real-program tests start from.

/** The local date text of `d`. */
export function localDay(d = new Date()) {
  const pad = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
}

/** A complete item record; `fields` names the id, list, title and anything else that differs. */
export function itemRecord(fields) {
  return {
    done: false, status: 'todo', due: null, time: '', prio: 0, desc: '', subs: [], files: [], amount: null, client: '', kind: 'out', cat: '', meal: '',
    repeat: '', log: [], link: '', people: 0, remind: 'none', device: 'win', createdAt: 1, updatedAt: 1, ...fields,
  };
}
