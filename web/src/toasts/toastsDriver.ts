// The main window's side of the toasts window: while the panel is collapsed at
// a side, the last notices are sent there, and the choices made there come back.
import { emit, listen, NATIVE_EVENTS, PAGE_EVENTS } from '../bridge/commands';
import { isDesktopHost } from '../bridge/host';
import { hideToasts } from '../bridge/native';
import { appStore } from '../store/appStore';
import { dismissToast } from '../store/toasts';
import type { AppState, Toast } from '../store/types';
import { pageTone } from '../ui/colorMode';
import { isPageDark } from '../ui/colorMode';
import { chooseToastAction, TOASTS_SHOWN, toastsOutside } from './toastRouting';
import { watch } from '../store/watch';

export interface ToastCard {
  id: string;
  title: string;
  body: string;
  /** The labels of its actions, the main one first. */
  actions: string[];
}

export interface ToastsUpdate {
  dark: boolean;
  /** The panel's glass tone, "r, g, b". */
  tone: string;
  side: 'left' | 'right';
  toasts: ToastCard[];
}

export interface ToastChoice {
  id: string;
  k: number;
}

/** A notice as another window shows it: its texts and the labels of its actions. */
export function toToastCard(t: Toast): ToastCard {
  return { id: t.id, title: t.title, body: t.body ?? '', actions: (t.actions ?? []).map((a) => a.label) };
}

const DISPLAYS_SETTLE_MS = 400;

/** What the toasts window shows now: cards only while the notices go outside at a side. */
export function toastsUpdate(s: AppState, dark: boolean, inHost = isDesktopHost, tone = ''): ToastsUpdate {
  const atSide = s.settings.place !== 'top' && toastsOutside(s, inHost);
  return {
    dark,
    tone,
    side: s.settings.side === 'left' ? 'left' : 'right',
    toasts: atSide ? s.toasts.slice(-TOASTS_SHOWN).map(toToastCard) : [],
  };
}

export function startToastsDriver(): () => void {
  const send = () => void emit(PAGE_EVENTS.toastsUpdate, toastsUpdate(appStore.getState(), isPageDark(), isDesktopHost, pageTone())).catch(() => {});
  const stopWatch = watch(
    (s) => [toastsOutside(s), s.settings.place, s.settings.side, s.settings.theme, s.settings.toneDark, s.settings.toneLight, s.toasts.map((t) => t.id).join(' ')] as const,
    send,
  );
  let settle: ReturnType<typeof setTimeout> | null = null;
  const offs = [
    listen(PAGE_EVENTS.toastsReady, send),
    listen(NATIVE_EVENTS.displaysChanged, () => {
      if (settle !== null) clearTimeout(settle);
      settle = setTimeout(send, DISPLAYS_SETTLE_MS);
    }),
    listen<ToastChoice>(PAGE_EVENTS.toastAction, (c) => c && chooseToastAction(c.id, c.k)),
    listen<string>(PAGE_EVENTS.toastDismiss, (id) => dismissToast(id)),
  ];
  return () => {
    stopWatch();
    if (settle !== null) clearTimeout(settle);
    for (const off of offs) void off.then((f) => f());
    void hideToasts().catch(() => {});
  };
}
