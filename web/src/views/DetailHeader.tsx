import type { ComponentChildren } from 'preact';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { openMenu } from '../popup/menus';
import { Icon } from '../ui/Icon';

export interface DetailHeaderProps {
  title: ComponentChildren;
  eyebrow?: ComponentChildren;
  lead?: ComponentChildren;
  back?: () => void;
  actions?: ComponentChildren;
  onClose?: () => void;
}

/** The head of every detail view; at the top place its last button creates instead of closing. */
export function DetailHeader({ title, eyebrow, lead, back, actions, onClose }: DetailHeaderProps) {
  const top = useStore(appStore, (s) => s.settings.place === 'top');
  return (
    <header class="detail-header">
      {back && (
        <button type="button" class="icon-btn" aria-label="Volver" title="Volver" onClick={back}>
          <Icon name="arrowLeft" />
        </button>
      )}
      {lead}
      <div class="detail-titles">
        {eyebrow && <div class="eyebrow">{eyebrow}</div>}
        <h2 class="detail-title">{title}</h2>
      </div>
      <div class="detail-actions">{actions}</div>
      {top ? (
        <button type="button" class="btn primary small" onClick={(e) => openMenu('add', e.currentTarget)}>
          <Icon name="plus" size={15} />
          Crear
        </button>
      ) : (
        <button type="button" class="icon-btn" aria-label="Cerrar" title="Cerrar" onClick={onClose}>
          <Icon name="x" />
        </button>
      )}
    </header>
  );
}
