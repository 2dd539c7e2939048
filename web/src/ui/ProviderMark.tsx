// Small coloured marks beside the line icons: the four-colour mark of the
// Google sign-in buttons and one mark per cloud file service. All drawn here
// on the same 24 x 24 grid as the icons.

const MARK_COLORS = { red: '#EA4335', yellow: '#FBBC05', green: '#34A853', blue: '#4285F4' } as const;
const GREY = '#8E8E98';
const ONEDRIVE_BLUE = '#0A72D8';
const DROPBOX_BLUE = '#0B61FF';

interface MarkProps {
  size?: number;
  class?: string;
}

function Mark({ size = 18, class: extra, label, children }: MarkProps & { label?: string; children: preact.ComponentChildren }) {
  return (
    <svg
      class={extra ? 'mark ' + extra : 'mark'}
      width={size}
      height={size}
      viewBox="0 0 24 24"
      {...(label ? { role: 'img', 'aria-label': label } : { 'aria-hidden': 'true' })}
    >
      {children}
    </svg>
  );
}

/** A point on the circle of radius r around (12, 12), at `deg` degrees clockwise from the right. */
function at(r: number, deg: number): string {
  const a = (deg * Math.PI) / 180;
  return `${+(12 + r * Math.cos(a)).toFixed(2)} ${+(12 + r * Math.sin(a)).toFixed(2)}`;
}
const arc = (r: number, from: number, to: number) => `M${at(r, from)}A${r} ${r} 0 0 1 ${at(r, to)}`;

/** The four-colour ring with its bar, for the "Continuar con Google" buttons. */
export function GoogleMark(props: MarkProps) {
  const r = 7.5;
  return (
    <Mark {...props}>
      <g fill="none" stroke-width="4">
        <path stroke={MARK_COLORS.red} d={arc(r, 200, 318)} />
        <path stroke={MARK_COLORS.yellow} d={arc(r, 148, 202)} />
        <path stroke={MARK_COLORS.green} d={arc(r, 40, 150)} />
        <path stroke={MARK_COLORS.blue} d={`${arc(r, 0, 42)}M${at(r, 0)}H12.2`} />
      </g>
    </Mark>
  );
}

const cloud = 'M7 19a4.6 4.6 0 0 1-.6-9.2A6.2 6.2 0 0 1 18.2 9.6 4.7 4.7 0 0 1 17.4 19z';

const PROVIDER_MARKS: Record<string, () => preact.JSX.Element> = {
  // A triangle whose three sides take three colours.
  gdrive: () => (
    <g fill="none" stroke-width="3.2" stroke-linecap="round">
      <path stroke={MARK_COLORS.green} d="M12 4.5L3.5 19" />
      <path stroke={MARK_COLORS.yellow} d="M12 4.5L20.5 19" />
      <path stroke={MARK_COLORS.blue} d="M3.5 19h17" />
    </g>
  ),
  // An open box with its lid flaps up.
  dropbox: () => (
    <g fill={DROPBOX_BLUE}>
      <path d="M4 10.5h16v8.5a1.5 1.5 0 0 1-1.5 1.5h-13A1.5 1.5 0 0 1 4 19z" />
      <path d="M4 9l-2-4 7 1 3 4.5zM20 9l2-4-7 1-3 4.5z" opacity="0.7" />
    </g>
  ),
  onedrive: () => <path fill={ONEDRIVE_BLUE} d={cloud} />,
};

/** The mark of a cloud file service; a grey cloud for any other. */
export function ProviderMark({ provider, ...props }: MarkProps & { provider: string }) {
  const draw = PROVIDER_MARKS[provider] ?? (() => <path fill={GREY} d={cloud} />);
  return <Mark {...props}>{draw()}</Mark>;
}
