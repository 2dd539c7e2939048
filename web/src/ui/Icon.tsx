import { ICON_PATHS } from './iconPaths';

export interface IconProps {
  name: string;
  size?: number;
  class?: string;
}

/** A line icon in the current text colour; an unknown name draws nothing. */
export function Icon({ name, size = 18, class: extra }: IconProps) {
  const paths = ICON_PATHS[name];
  if (!paths) return null;
  return (
    <svg
      class={extra ? 'icon ' + extra : 'icon'}
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      stroke-width="1.8"
      stroke-linecap="round"
      stroke-linejoin="round"
      aria-hidden="true"
    >
      {paths.map((d) => (
        <path key={d} d={d} />
      ))}
    </svg>
  );
}
