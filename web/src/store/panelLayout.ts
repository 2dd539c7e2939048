// Where and how big the main window is, from the state: a pure plan that
// the layout effect hands to the native commands.
import type { PanelLayout } from '../bridge/native';
import type { AppState } from './types';

export const RAIL_WIDTH = 76;
export const DETAIL_WIDTH = 440;
export const TOP_SIZE = { w: 800, h: 600 } as const;
export const TOP_MIN = { w: 560, h: 420 } as const;

/** What `set_panel_layout` takes. */
export type PanelRequest = PanelLayout;

export type LayoutPlan =
  | { kind: 'centered'; width: number; height: number; onTop: false }
  | { kind: 'panel'; layout: PanelRequest; onTop: boolean };

export interface LayoutInput {
  state: Pick<AppState, 'stage' | 'collapsed' | 'revealed' | 'view' | 'modal' | 'palette' | 'settings'>;
  /** Outside the desktop host the palette and the quick-capture overlay live in the detail area too. */
  inHost: boolean;
  quickOverlay?: boolean;
}

export function navWidth(collapsed: boolean, width: number): number {
  return collapsed ? RAIL_WIDTH : width;
}

export function detailOpen({ state, inHost, quickOverlay }: LayoutInput): boolean {
  if (state.view != null || state.modal != null) return true;
  return !inHost && (state.palette != null || quickOverlay === true);
}

export function topSize(settings: AppState['settings']): { w: number; h: number } {
  return settings.topW && settings.topH ? { w: settings.topW, h: settings.topH } : { ...TOP_SIZE };
}

export function panelPlan(input: LayoutInput): LayoutPlan {
  const { state } = input;
  const s = state.settings;
  if (state.stage !== 'app') return { kind: 'centered', width: 560, height: state.stage === 'setup' ? 720 : 640, onTop: false };
  if (s.place === 'top') {
    const size = topSize(s);
    return {
      kind: 'panel',
      layout: { monitor: s.monitor, side: 'top', mode: 'floating', width: size.w, height: size.h, reserve: 0, strip: false },
      onTop: true,
    };
  }
  const nav = navWidth(state.collapsed, s.width);
  const width = nav + (detailOpen(input) ? DETAIL_WIDTH : 0);
  const strip = s.mode === 'autohide' && !state.revealed;
  return {
    kind: 'panel',
    layout: { monitor: s.monitor, side: s.side, mode: s.mode, width, reserve: nav, strip },
    onTop: s.onTop || s.mode !== 'floating',
  };
}
