/** The notifications menu's keys in the popup window: the JSON text of [action, notice id, option]. */
export const noticeKey = (what: string, id: string | null = null, option: string | null = null) => JSON.stringify([what, id, option]);
