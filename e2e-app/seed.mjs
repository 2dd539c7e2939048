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

/**
 * The saved file of a user past the welcome with local data only: `fields`
 * adds to the state. The morning and weekly summaries are off unless
 * `fields.settings.notif` turns them on: they would come at whatever hour a
 * test runs and take the bubble a test is reading.
 */
export function appState({ settings = {}, ...fields } = {}) {
  const notif = { digest: false, week: false, ...settings.notif };
  return { state: { stage: 'app', localOnly: true, account: { name: '', email: '' }, data: {}, ...fields, settings: { ...settings, notif } } };
}
