// One notice card, the same in the panel and in the toasts window.
import { Icon } from '../ui/Icon';
import { NoticeIcon } from '../ui/NoticeIcon';

interface Props {
  title: string;
  body?: string;
  actions: readonly string[];
  onAction: (k: number) => void;
  onDismiss: () => void;
}

export function ToastCardView({ title, body, actions, onAction, onDismiss }: Props) {
  return (
    <div class="toast-card">
      <NoticeIcon title={title} body={body} />
      <div class="toast-text">
        <strong>{title}</strong>
        {body && <p>{body}</p>}
        {actions.length > 0 && (
          <div class="toast-actions">
            {actions.map((label, k) => (
              <button key={k} type="button" class={'btn small' + (k === 0 ? ' primary' : '')} onClick={() => onAction(k)}>
                {label}
              </button>
            ))}
          </div>
        )}
      </div>
      <button type="button" class="icon-btn small" aria-label="Descartar" title="Descartar" onClick={onDismiss}>
        <Icon name="x" size={14} />
      </button>
    </div>
  );
}
