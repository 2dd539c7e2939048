// Outside the desktop host, quick capture opens over the panel instead of in its own window.
import { useStore } from '../store/createStore';
import { overlayStore } from './overlay';
import { QuickWindow } from './QuickWindow';

export function QuickOverlay() {
  const quick = useStore(overlayStore, (o) => o.quick);
  if (!quick) return null;
  return (
    <div class="overlay-backdrop" onClick={(e) => e.target === e.currentTarget && overlayStore.setState({ quick: null })}>
      <div class="quick-overlay">
        <QuickWindow />
      </div>
    </div>
  );
}
