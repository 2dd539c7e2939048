// The mascot's bubble as the panel shows it, under the ask bar: the outcome of
// an order, an answer, a notice the mascot says, or the thinking dots. Every
// text in it is shown as text, whatever its source.
import { useEffect } from 'preact/hooks';
import { bubbleInIsland, bubbleShown, pickBubble, type Bubble } from '../assistant/bubble';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { dismissToast } from '../store/toasts';
import type { AppState } from '../store/types';
import { BubbleContent } from '../island/BubbleContent';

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
      <BubbleContent bubble={bubble} onAction={(b, k) => b.kind === 'toast' && runAction(b.id, k)} onClose={close} />
    </div>
  );
}
