// The notices the panel shows itself: the last three, less the one the mascot
// says. While the panel is out of the way in the desktop host they belong to
// the toasts window (side) or the island (top) instead.
import { useLayoutEffect, useRef } from 'preact/hooks';
import { bubbleToastId } from '../assistant/bubble';
import { isDesktopHost } from '../bridge/host';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { dismissToast } from '../store/toasts';
import type { AppState, Toast } from '../store/types';
import { ToastCardView } from './ToastCardView';
import { chooseToastAction, TOASTS_SHOWN, toastsOutside } from './toastRouting';

export function panelToasts(s: AppState, inHost = isDesktopHost): Toast[] {
  if (toastsOutside(s, inHost)) return [];
  const said = bubbleToastId(s, inHost);
  return s.toasts.filter((t) => t.id !== said).slice(-TOASTS_SHOWN);
}

/**
 * Tells the panel how tall its notices stand (`--toasts-h`): an open dialog
 * keeps its buttons above them rather than under them.
 */
function useHeightOnPanel(stack: { current: HTMLElement | null }): void {
  useLayoutEffect(() => {
    const el = stack.current;
    const panel = el?.parentElement;
    if (!el || !panel) return;
    const tell = () => panel.style.setProperty('--toasts-h', el.offsetHeight + 'px');
    tell();
    const sizes = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(tell);
    sizes?.observe(el);
    return () => {
      sizes?.disconnect();
      panel.style.removeProperty('--toasts-h');
    };
  }, []);
}

function ToastStack({ toasts }: { toasts: Toast[] }) {
  const stack = useRef<HTMLDivElement>(null);
  useHeightOnPanel(stack);
  return (
    <div class="panel-toasts" role="status" ref={stack}>
      {toasts.map((t) => (
        <ToastCardView
          key={t.id}
          title={t.title}
          body={t.body}
          actions={(t.actions ?? []).map((a) => a.label)}
          onAction={(k) => chooseToastAction(t.id, k)}
          onDismiss={() => dismissToast(t.id)}
        />
      ))}
    </div>
  );
}

export function PanelToasts() {
  const toasts = panelToasts(useStore(appStore, (s) => s));
  return toasts.length ? <ToastStack toasts={toasts} /> : null;
}
