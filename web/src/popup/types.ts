// What the main window sends the popup window, and what comes back.
import type { QuietInfo } from '../views/NoticesMenu';
import type { NoticeRow } from '../notify/notices';
import type { PaletteEntry } from './palette';

/** A palette entry as the popup window gets it: without its action. */
export type PaletteCard = Omit<PaletteEntry, 'run'>;

export interface AccountCard {
  name: string;
  email: string;
  picture: string;
  initials: string;
  sync: string;
  syncLabel: string;
  /** Set only when the sync is in error with a fix. */
  fixLabel?: string;
  localOnly: boolean;
}

export type MenuType = 'add' | 'account' | 'notifs';

/** What the popup shows; the driver adds the panel's glass tone (`tone`, "r, g, b"). */
export type PopupOpen = { tone?: string } & (
  | { kind: 'palette'; dark: boolean; entries: PaletteCard[]; q?: string }
  | {
      kind: 'menu';
      dark: boolean;
      menu: MenuType;
      side: string;
      anchor: [number, number, number, number];
      account: AccountCard;
      quick: string;
      notifs?: NoticeRow[];
      quiet?: QuietInfo;
    }
  | { kind: 'update'; dark: boolean; state: 'available' | 'latest' | 'check-error'; current: string; next: string }
);
