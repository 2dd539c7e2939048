// A titled block of a settings page, with an optional lead and footer note.
import type { ComponentChildren } from 'preact';

export interface SectionProps {
  title?: string;
  lead?: ComponentChildren;
  foot?: ComponentChildren;
  children?: ComponentChildren;
}

export function Section({ title, lead, foot, children }: SectionProps) {
  return (
    <section class="settings-section" aria-label={title}>
      {title && <h3 class="settings-section-title">{title}</h3>}
      {lead && <p class="field-note">{lead}</p>}
      <div class="settings-card">{children}</div>
      {foot && <p class="field-note settings-foot">{foot}</p>}
    </section>
  );
}
