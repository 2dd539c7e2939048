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
  return <Mascot size={size} mood={mood} class={anchor ? 'bsl-anchor' : undefined} />;
}
