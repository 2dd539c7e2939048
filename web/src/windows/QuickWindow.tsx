import { useEffect } from 'preact/hooks';
import { followVisibleParts } from '../ui/visibleParts';
import { QuickCapture } from '../views/quick/QuickCapture';

export function QuickWindow() {
  // What the window shows: the capture card inside its margin.
  useEffect(() => followVisibleParts('.quick-window .quick-capture'), []);
  return (
    <div class="window-root quick-window" data-view="quick">
      <QuickCapture />
    </div>
  );
}
