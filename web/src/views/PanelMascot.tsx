// The mascot where the panel shows the assistant, in the current mood.
import { Mascot } from '../island/Mascot';
import { useCurrentMood } from '../island/useCurrentMood';

interface Props {
  size?: number;
  /** The panel's main mascot, the one the panel's bubble stands beside. */
  anchor?: boolean;
}

export function PanelMascot({ size, anchor = false }: Props) {
  const mood = useCurrentMood();
  if (!anchor) return <Mascot size={size} mood={mood} />;
  // The bubble stands beside this one, and it rings while it speaks.
  return (
    <span class={'bsl-rings' + (mood === 'habla' ? ' talking' : '')}>
      <Mascot size={size} mood={mood} class="bsl-anchor" />
    </span>
  );
}
