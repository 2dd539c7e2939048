import type { ComponentChildren } from 'preact';
import { COLORS, colorVars } from '../model/constants';
import { Icon } from './Icon';

export interface EmptyStateProps {
  title: string;
  text?: ComponentChildren;
  icon?: string;
  color?: string;
  children?: ComponentChildren;
}

export function EmptyState({ title, text, icon, color, children }: EmptyStateProps) {
  const tone = color && Object.hasOwn(COLORS, color) ? color : 'violeta';
  return (
    <div class="empty-state">
      {icon ? (
        <span class="empty-disc" style={colorVars(tone)}>
          <Icon name={icon} size={26} />
        </span>
      ) : (
        <img class="empty-logo" src="/brisel-icon.png" alt="" width={56} height={56} />
      )}
      <strong class="empty-title">{title}</strong>
      {text && <p class="empty-text">{text}</p>}
      {children && <div class="empty-actions">{children}</div>}
    </div>
  );
}
