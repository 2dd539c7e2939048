import { initials } from '../../contacts/contacts';

/** A round avatar: the initials of the name on the given colour. */
export function ContactAvatar({ name, color, size = 32 }: { name: string; color: string; size?: number }) {
  return (
    <span class="avatar contact-avatar" style={{ width: size + 'px', height: size + 'px', background: color }} aria-hidden="true">
      {initials(name)}
    </span>
  );
}
