// The shared view: everything shared, by me and with me, with the news of
// each and the way in to who has access.
import { useState } from 'preact/hooks';
import { closeDetail } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import { clearSeenNews } from '../../store/seenNews';
import { liveNews } from '../../store/selectors';
import { Segmented } from '../../ui/controls';
import { DetailHeader } from '../DetailHeader';
import { Icon } from '../../ui/Icon';
import type { Share } from '../../model/types';
import { sharingConfigured, sharingReady } from '../../share/config';
import { KIND } from '../../share/labels';
import { openJoin, openShareDialog } from '../../share/open';
import { openShared } from '../../share/operations';
import { sharedRowText } from '../../share/sharedLines';
import { myShareName } from '../../share/shares';
import { pollShares } from '../../share/sync';

type Show = 'all' | 'withMe' | 'mine';
const SHOW = [
  { value: 'all', label: 'Todo' },
  { value: 'withMe', label: 'Compartieron conmigo' },
  { value: 'mine', label: 'Compartí yo' },
] as const;

function SharedRow({ share, ready }: { share: Share; ready: boolean }) {
  const data = useStore(appStore, (s) => s.data);
  const text = sharedRowText(data, share, share.myName || myShareName());
  const news = share.status === 'active' && liveNews(data, share).length > 0;
  return (
    <li class="shared-row">
      <button type="button" class="shared-open" disabled={!share.localId} onClick={() => openShared(share)}>
        <Icon name={KIND[share.kind].icon} />
        <span class="shared-text">
          <strong>
            {share.title}
            {news && <span class="news-dot" title="Cambios nuevos" aria-label="Cambios nuevos" />}
          </strong>
          <span class="muted">{text.line}</span>
        </span>
        <span class="tag">{text.tag}</span>
      </button>
      {share.status === 'active' && ready && (
        <button type="button" class="btn small" onClick={() => openShareDialog(share.kind, share.localId)}>
          Quiénes tienen acceso
        </button>
      )}
    </li>
  );
}

export function SharedView() {
  const data = useStore(appStore, (s) => s.data);
  const ready = useStore(appStore, (s) => sharingReady(s));
  const [show, setShow] = useState<Show>('all');
  const shares = Object.values(data.shares)
    .filter((s) => !s.deleted && s.sid)
    .sort((a, b) => b.updatedAt - a.updatedAt);
  const mine = shares.filter((s) => s.mine && s.status === 'active');
  const withMe = shares.filter((s) => !s.mine);
  const newsIds = shares.filter((s) => s.status === 'active').flatMap((s) => liveNews(data, s).map(([id]) => id));
  return (
    <div class="detail-view shared-view">
      <DetailHeader
        title="Compartidos"
        eyebrow="Con otras personas que usan Brisel"
        onClose={closeDetail}
        actions={
          ready && (
            <>
              <button type="button" class="icon-btn" title="Buscar cambios ahora" aria-label="Buscar cambios ahora" onClick={() => void pollShares(true)}>
                <Icon name="refresh" />
              </button>
              <button type="button" class="btn small" onClick={() => openJoin()}>
                Unirme con un link
              </button>
            </>
          )
        }
      />
      <div class="detail-body shared-body">
        {!ready && (
          <p class="share-note">
            {sharingConfigured()
              ? 'Para compartir, primero terminá de configurar Brisel.'
              : 'Compartir con otras personas todavía no está disponible en esta versión de Brisel. Cuando lo esté, lo vas a ver acá.'}
          </p>
        )}
        <div class="shared-filter">
          <Segmented label="Mostrar" options={SHOW} value={show} onChange={setShow} />
          {newsIds.length > 0 && (
            <button type="button" class="btn small" title="Apaga todos los puntitos de cambios nuevos" onClick={() => clearSeenNews(newsIds)}>
              Marcar todo como visto
            </button>
          )}
        </div>
        {show !== 'withMe' && (
          <section class="shared-section">
            <h3>
              Compartí yo <span class="count">{mine.length}</span>
            </h3>
            {mine.length === 0 ? (
              <p class="muted">Todavía no compartiste nada. Usá «Compartir» en una lista, nota o tarea.</p>
            ) : (
              <ul>{mine.map((s) => <SharedRow key={s.id} share={s} ready={ready} />)}</ul>
            )}
          </section>
        )}
        {show !== 'mine' && (
          <section class="shared-section">
            <h3>
              Compartieron conmigo <span class="count">{withMe.length}</span>
            </h3>
            {withMe.length === 0 ? (
              <p class="muted">Cuando alguien te mande un link de invitación, abrilo o pegalo en «Unirme con un link».</p>
            ) : (
              <ul>{withMe.map((s) => <SharedRow key={s.id} share={s} ready={ready} />)}</ul>
            )}
          </section>
        )}
      </div>
    </div>
  );
}
