// The mascot's bubble as the panel shows it, under the ask bar: the outcome of
// an order, an answer, a notice the mascot says, or the thinking dots. Every
// text in it is shown as text, whatever its source.
import { useEffect } from 'preact/hooks';
import { bubbleInIsland, bubbleShown, pickBubble, type Bubble } from '../assistant/bubble';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { dismissToast } from '../store/toasts';
import type { AppState } from '../store/types';

function panelBubble(s: AppState): Bubble | null {
  return bubbleShown(s) && !bubbleInIsland(s) ? pickBubble(s) : null;
}

function close(bubble: Bubble): void {
  if (bubble.kind === 'toast') dismissToast(bubble.id);
  else if (bubble.kind === 'say') appStore.setState({ answer: null });
  else if (bubble.kind === 'ok') appStore.setState({ okFlash: null });
}

/** A notice's action runs once its notice is gone. */
function runAction(id: string, index: number): void {
  const action = appStore.getState().toasts.find((t) => t.id === id)?.actions?.[index];
  dismissToast(id);
  action?.run();
}

function CloseButton({ bubble }: { bubble: Bubble }) {
  return (
    <button type="button" class="btn small" onClick={() => close(bubble)}>
      Cerrar
    </button>
  );
}

function Content({ bubble }: { bubble: Bubble }) {
  switch (bubble.kind) {
    case 'think':
      return (
        <span class="bubble-dots" role="img" aria-label="Pensando">
          <i />
          <i />
          <i />
        </span>
      );
    case 'say':
      return (
        <>
          <p class="bubble-text">{bubble.text}</p>
          <div class="bubble-foot">
            <small>{bubble.by}</small>
            <CloseButton bubble={bubble} />
          </div>
        </>
      );
    case 'ok':
      return (
        <p class="bubble-text">
          {bubble.bad ? '' : '✓ '}
          <b>{bubble.word}</b>
          {bubble.detail ? ' · ' + bubble.detail : ''}
        </p>
      );
    case 'toast':
      return (
        <>
          <p class="bubble-text">
            <b>{bubble.title}</b>
          </p>
          {bubble.body && <p class="bubble-body">{bubble.body}</p>}
          <div class="bubble-foot">
            {bubble.actions.map((label, i) => (
              <button key={label} type="button" class={i === 0 ? 'btn small primary' : 'btn small'} onClick={() => runAction(bubble.id, i)}>
                {label}
              </button>
            ))}
            {bubble.actions.length < 2 && <CloseButton bubble={bubble} />}
          </div>
        </>
      );
  }
}

export function OutcomeBubble() {
  const key = useStore(appStore, (s) => panelBubble(s)?.key ?? null);
  const bubble = key ? panelBubble(appStore.getState()) : null;
  const keep = bubble?.kind === 'say' ? bubble.keep : 0;

  // An answer leaves the bubble by itself after its keep time.
  useEffect(() => {
    if (!keep || !key) return;
    const timer = setTimeout(() => {
      if (appStore.getState().answer && 'say:' + appStore.getState().answer!.at === key) appStore.setState({ answer: null });
    }, keep);
    return () => clearTimeout(timer);
  }, [key, keep]);

  if (!bubble) return null;
  return (
    <div class={'outcome-bubble ' + bubble.kind + (bubble.kind === 'ok' && bubble.bad ? ' bad' : '')} role="status" aria-live="polite">
      <Content bubble={bubble} />
    </div>
  );
}
