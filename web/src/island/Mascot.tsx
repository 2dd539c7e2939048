// The mascot: one vector picture whose eyes, mouth and decoration follow its mood.
import { useEffect, useMemo, useRef } from 'preact/hooks';
import { EXTRA_MIN_PX, moodLook, moodName, type Extra, type Mouth } from './moods';
import { followPointer } from './pointerFollow';
import { startBlinking } from './blink';

const WHITE = '#FCFCFC';
const YELLOW = '#FFC800';
const EYES_X = [170, 339];
const BOLT = '19,-58.5 -34,11.5 1,11.5 -16,56.5 35,-13.5 1,-13.5';
const STAR = 'M0,-34 L8,-8 L34,0 L8,8 L0,34 L-8,8 L-34,0 L-8,-8 Z';
const line = { fill: 'none', stroke: WHITE, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' } as const;

const MOUTHS: Record<Mouth, () => preact.JSX.Element> = {
  smile: () => <path {...line} d="M213 335 Q254 356 295 335" stroke-width={12.5} />,
  grin: () => <path {...line} fill={WHITE} d="M208 330 Q254 386 300 330 Z" stroke-width={9} />,
  smallO: () => <ellipse cx={254} cy={344} rx={12} ry={14} fill={WHITE} />,
  bigO: () => <ellipse cx={254} cy={348} rx={19} ry={24} fill={WHITE} />,
  side: () => <path {...line} d="M232 346 Q262 352 284 336" stroke-width={12} />,
  talk: () => (
    <ellipse cx={254} cy={342} rx={22} ry={4} fill={WHITE} class="bsl-talk">
      <animate attributeName="ry" values="4;15;7;17;5;12;4" dur="0.9s" repeatCount="indefinite" />
    </ellipse>
  ),
  smallFlat: () => <path {...line} d="M240 344 L268 344" stroke-width={12} />,
  flat: () => <path {...line} d="M228 344 L280 344" stroke-width={12} />,
  sleep: () => <path {...line} d="M244 346 Q254 353 264 346" stroke-width={10} />,
  wavy: () => <path {...line} d="M218 348 Q230 338 242 348 T266 348 T290 348" stroke-width={10} />,
  sad: () => <path {...line} d="M216 352 Q254 328 292 352" stroke-width={12} />,
};

const EXTRAS: Record<Extra, () => preact.JSX.Element | null> = {
  none: () => null,
  waves: () => (
    <g fill="none" stroke={YELLOW} stroke-width={12} stroke-linecap="round">
      <path class="bsl-wave" d="M512 180 Q532 214 512 248" />
      <path class="bsl-wave" d="M538 156 Q570 214 538 272" />
    </g>
  ),
  dots: () => (
    <g fill={WHITE}>
      <circle class="bsl-dot" cx={430} cy={30} r={11} />
      <circle class="bsl-dot" cx={470} cy={2} r={15} />
      <circle class="bsl-dot" cx={516} cy={-28} r={20} />
    </g>
  ),
  badge: () => (
    <g class="bsl-badge">
      <circle cx={470} cy={34} r={40} fill={YELLOW} />
      <path d="M470 12 L470 38" stroke="#241a00" stroke-width={12} stroke-linecap="round" />
      <circle cx={470} cy={56} r={7} fill="#241a00" />
    </g>
  ),
  zzz: () => (
    <g fill={YELLOW} font-weight={800} class="bsl-zs">
      <text class="bsl-z" x={440} y={70} font-size={56}>z</text>
      <text class="bsl-z" x={482} y={30} font-size={72}>Z</text>
      <text class="bsl-z" x={530} y={-14} font-size={88}>Z</text>
    </g>
  ),
  stars: () => (
    <g fill={YELLOW}>
      {(
        [
          [-14, 70, 1.5],
          [524, 40, 1.8],
          [536, 370, 1.2],
          [-26, 320, 1.3],
        ] as const
      ).map(([x, y, k]) => (
        <g key={x} transform={`translate(${x} ${y}) scale(${k})`}>
          <path class="bsl-star" d={STAR} />
        </g>
      ))}
    </g>
  ),
  drop: () => <path class="bsl-drop" fill="#8FD3FF" d="M78 96 C66 124 62 140 78 150 C94 140 90 124 78 96 Z" />,
};

function Eye({ x, id, mood }: { x: number; id: string; mood: string }) {
  const m = moodLook(mood);
  if (m.closed) return <path {...line} d={`M${x - 38} 236 Q${x} 266 ${x + 38} 236`} stroke-width={17} />;
  const clip = `${id}-eye-${x}`;
  return (
    <g transform={`translate(${x} ${217.5 + m.dy}) scale(${m.sx} ${m.sy})`}>
      <g class="bsl-blink">
        <clipPath id={clip}>
          <rect x={-42} y={-94} width={84} height={188} rx={42} />
        </clipPath>
        <rect x={-42} y={-94} width={84} height={188} rx={42} fill={WHITE} />
        <g clip-path={`url(#${clip})`}>
          <g class="bsl-pupil" data-look={m.look.join(' ')} style={{ transform: `translate(${m.look[0]}px, ${m.look[1]}px)` }}>
            <polygon class="bsl-bolt" points={BOLT} fill={YELLOW} stroke={YELLOW} stroke-width={5} stroke-linejoin="round" />
          </g>
        </g>
      </g>
    </g>
  );
}

let mascots = 0;

export interface MascotProps {
  size?: number;
  mood: string;
  follow?: boolean;
  class?: string;
}

export function Mascot({ size = 40, mood, follow = true, class: extraClass = '' }: MascotProps) {
  const name = moodName(mood);
  const look = moodLook(name);
  const id = useMemo(() => 'bsl' + ++mascots, []);
  const svg = useRef<SVGSVGElement>(null);
  useEffect(() => (follow && svg.current ? followPointer(svg.current) : undefined), [follow]);
  useEffect(() => (svg.current ? startBlinking(svg.current) : undefined), []);
  const Mouth = MOUTHS[look.mouth];
  const ExtraPart = EXTRAS[look.extra];
  return (
    <svg
      ref={svg}
      class={`bsl m-${name}${size < EXTRA_MIN_PX ? ' bsl-small' : ''}${extraClass ? ' ' + extraClass : ''}`}
      width={size}
      height={size}
      viewBox="-60 -60 632 632"
      role="img"
      aria-label="Brisel"
    >
      <g class="bsl-whole">
        <image href="/brisel-cuerpo.png" x={0} y={0} width={512} height={512} />
        {look.blush && (
          <g class="bsl-blush" fill="#FF7AC6" opacity={0.45}>
            <ellipse cx={112} cy={300} rx={30} ry={15} />
            <ellipse cx={398} cy={300} rx={30} ry={15} />
          </g>
        )}
        {EYES_X.map((x) => (
          <Eye key={x} x={x} id={id} mood={name} />
        ))}
        <Mouth />
      </g>
      {size >= EXTRA_MIN_PX && <ExtraPart />}
    </svg>
  );
}
