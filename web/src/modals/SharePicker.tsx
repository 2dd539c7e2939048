// The share picker: choose what to share with a named person.
import { useMemo, useState } from 'preact/hooks';
import { normalize } from '../lang/normalize';
import { CancelButton, Dialog } from './Dialog';
import type { AppData } from '../model/types';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { activeItems, activeLists, activeNotes } from '../store/selectors';
import { Icon } from '../ui/Icon';
import { sharingReady } from '../share/config';
import { KIND, type ShareKind } from '../share/labels';
import { openShareDialog, type SharePickModal } from '../share/open';
import { NotReadyNote } from './ShareDialog';

interface Candidate {
  kind: ShareKind;
  id: string;
  title: string;
  listName?: string;
}

const MAX_ROWS = 40;

export function pickCandidates(data: AppData, search: string): Candidate[] {
  const q = normalize(search.trim());
  const out: Candidate[] = activeLists(data).map((l) => ({ kind: 'list' as const, id: l.id, title: l.name }));
  const notes = activeNotes(data)
    .slice()
    .sort((a, b) => b.updatedAt - a.updatedAt);
  out.push(...notes.map((n) => ({ kind: 'note' as const, id: n.id, title: n.title || 'Nota sin título' })));
  if (q) {
    for (const item of activeItems(data)) {
      if (!item.done) out.push({ kind: 'item', id: item.id, title: item.title, listName: data.lists[item.listId]?.name ?? '' });
    }
  }
  return out.filter((c) => normalize(c.title).includes(q)).slice(0, MAX_ROWS);
}

export function SharePicker({ m }: { m: SharePickModal }) {
  const ready = useStore(appStore, (s) => sharingReady(s));
  const data = useStore(appStore, (s) => s.data);
  const [q, setQ] = useState(m.q ?? '');
  const rows = useMemo(() => pickCandidates(data, q), [data, q]);
  const shares = Object.values(data.shares).filter((s) => !s.deleted && s.status === 'active' && s.sid);
  return (
    <Dialog kind="sharePick" title={'¿Qué le compartís a ' + m.to.name + '?'} foot={<CancelButton />}>
      {!ready ? (
        <NotReadyNote />
      ) : (
        <>
          <p>Elegí una lista, una nota o una tarea. La invitación ya va a nombre de {m.to.name}.</p>
          <input class="field" placeholder="Buscar" aria-label="Buscar" value={q} autoFocus onInput={(e) => setQ(e.currentTarget.value)} />
          {rows.length === 0 ? (
            <p class="muted">Nada con ese nombre.</p>
          ) : (
            <ul class="share-pick-list">
              {rows.map((c) => {
                const share = shares.find((s) => s.kind === c.kind && s.localId === c.id);
                const withMe = share && !share.mine;
                const tag = KIND[c.kind].tag + (c.listName !== undefined ? ' · ' + c.listName : '') + (share ? (share.mine ? ' · ya compartida' : ' · te la compartieron') : '');
                return (
                  <li key={c.kind + c.id}>
                    <button type="button" class="share-pick-row" disabled={withMe} onClick={() => openShareDialog(c.kind, c.id, m.to, m.role)}>
                      <Icon name={KIND[c.kind].icon} />
                      <span class="share-pick-title">{c.title}</span>
                      <span class="muted">{tag}</span>
                    </button>
                  </li>
                );
              })}
            </ul>
          )}
        </>
      )}
    </Dialog>
  );
}
