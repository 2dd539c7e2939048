// The choices of the notices menu, in the panel or in the popup window.
import { appStore } from '../store/appStore';
import { clearNotices, markAllRead, markNoticeRead, runNoticeAction } from './notices';
import { openHistory } from './panel';
import { quietChoice } from './quiet';

export function noticeMenuAction(what: string, id?: string | null, key?: string | null): void {
  switch (what) {
    case 'quiet':
      if (key) quietChoice(key);
      break;
    case 'readAll':
      markAllRead();
      break;
    case 'clear':
      clearNotices();
      break;
    case 'history':
      openHistory();
      break;
    case 'open':
      if (id) markNoticeRead(id);
      break;
    case 'do':
      if (!id || !key) break;
      appStore.setState({ pop: null });
      runNoticeAction(id, key);
      break;
  }
}
