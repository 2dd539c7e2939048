import { colorVars } from '../model/constants';
import { Icon } from './Icon';
import { noticeLook } from './noticeIcon';

export function NoticeIcon({ title, body }: { title: string; body?: string }) {
  const look = noticeLook(title, body);
  return (
    <span class="notice-icon" style={colorVars(look.color)}>
      <Icon name={look.icon} size={16} />
    </span>
  );
}
