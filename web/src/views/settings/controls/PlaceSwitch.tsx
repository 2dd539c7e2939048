// Where Brisel sits: at the left or right edge, or at the top under the island.
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import { Segmented } from '../../../ui/controls';

type Place = 'left' | 'right' | 'top';

const OPTIONS = [
  { value: 'left', label: 'Izquierda' },
  { value: 'right', label: 'Derecha' },
  { value: 'top', label: 'Arriba' },
] as const;

export function choosePlace(place: Place): void {
  if (place === 'top') {
    setSettings({ place: 'top' });
    return;
  }
  setSettings({ place: 'side', side: place });
  appStore.setState({ hidden: false });
}

export function PlaceSwitch({ full }: { full?: boolean }) {
  const value = useStore(appStore, (s): Place => (s.settings.place === 'top' ? 'top' : s.settings.side));
  return <Segmented<Place> label="Ubicación de Brisel" options={OPTIONS} value={value} onChange={choosePlace} full={full} />;
}
