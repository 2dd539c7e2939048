import { QuickCapture } from '../views/quick/QuickCapture';

export function QuickWindow() {
  return (
    <div class="window-root quick-window" data-view="quick">
      <QuickCapture />
    </div>
  );
}
