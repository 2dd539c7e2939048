// Requests for the in-panel popovers: the same type and id again closes it.
import { appStore } from '../store/appStore';

export interface PopRequest {
  type: string;
  id?: string;
  x: number;
  y: number;
  ay: number;
}

export function togglePop(type: string, anchor: Element, id?: string): void {
  const r = anchor.getBoundingClientRect();
  appStore.setState((s) => {
    const open = s.pop as PopRequest | null;
    if (open && open.type === type && open.id === id) return { pop: null };
    return { pop: { type, id, x: r.left, y: r.bottom + 6, ay: r.top } satisfies PopRequest };
  });
}
