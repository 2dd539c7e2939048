import { colorVars } from '../model/constants';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { Icon } from '../ui/Icon';
import { tagColor, tagIcon } from './tagModel';

/** A tag in its colour with its icon (or "#"); only shows, never acts. */
export function TagChip({ name }: { name: string }) {
  const data = useStore(appStore, (s) => s.data);
  const icon = tagIcon(data, name);
  return (
    <span class="tag-chip" style={colorVars(tagColor(data, name))}>
      {icon ? <Icon name={icon} size={12} /> : <span class="tag-hash">#</span>}
      {name}
    </span>
  );
}
