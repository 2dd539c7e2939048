// Outside the desktop host, quick capture opens over the panel instead of in its own window.
import { useStore } from '../store/createStore';
import { QuickCapture } from '../views/quick/QuickCapture';
import { fileCapture } from './inputEffects';
import { overlayStore } from './overlay';
import type { CaptureEntry } from '../views/quick/quickTypes';

function done(entry: CaptureEntry | null): void {
  overlayStore.setState({ quick: null });
  fileCapture(entry);
}

export function QuickOverlay() {
  const quick = useStore(overlayStore, (o) => o.quick);
  if (!quick) return null;
  return (
    <div class="overlay-backdrop" onClick={(e) => e.target === e.currentTarget && done(null)}>
      <div class="quick-overlay">
        <QuickCapture initial={quick} onDone={done} />
      </div>
    </div>
  );
}
