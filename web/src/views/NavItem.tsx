import type { ComponentChildren } from 'preact';
import { Icon } from '../ui/Icon';
import { badgeText } from './navModel';

export interface NavItemProps {
  icon?: string;
  lead?: ComponentChildren;
  label: string;
  current?: boolean;
  count?: number;
  badge?: number;
  extra?: ComponentChildren;
  onClick: (e: MouseEvent) => void;
  compact?: boolean;
}

export function NavItem({ icon, lead, label, current, count, badge, extra, onClick, compact }: NavItemProps) {
  return (
    <button
      type="button"
      class={'nav-item' + (current ? ' current' : '') + (compact ? ' compact' : '')}
      aria-current={current ? 'page' : undefined}
      title={compact ? label : undefined}
      aria-label={compact ? label : undefined}
      onClick={onClick}
    >
      {lead ?? (icon && <Icon name={icon} size={compact ? 19 : 17} />)}
      {!compact && <span class="nav-label">{label}</span>}
      {!compact && extra}
      {!compact && count != null && <span class="nav-count">{count}</span>}
      {badge != null && badge > 0 && <span class="nav-badge">{badgeText(badge)}</span>}
    </button>
  );
}
