// The notifications menu as a popover inside the panel, under the bell that
// opened it (above it when there is no room below).
import { now } from '../lib/clock';
import { noticeMenuAction, noticeRows, quietMenu } from '../notify';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { NoticesMenu } from './NoticesMenu';
import { PanelPopover } from './PanelPopover';
import type { PopRequest } from './popover';


export function NoticesPopover() {
  const pop = useStore(appStore, (s) => s.pop) as PopRequest | null;
  const notifs = useStore(appStore, (s) => s.notifs);
  useStore(appStore, (s) => s.data);
  useStore(appStore, (s) => s.settings);
  const open = pop?.type === 'notifs' ? pop : null;
  const t = now();
  return (
    <PanelPopover open={open} class="notices-popover" label="Notificaciones" size={notifs.length}>
      {open && <NoticesMenu rows={noticeRows(notifs, t)} quiet={quietMenu(t)} onPick={noticeMenuAction} />}
    </PanelPopover>
  );
}
