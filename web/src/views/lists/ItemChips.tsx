import type { Item, List } from '../../model/types';
import { TagChip } from '../../tags/TagChip';
import { Icon } from '../../ui/Icon';
import { colorVars } from '../../model/constants';
import { itemChips, type Chip } from './chips';

function ChipView({ chip }: { chip: Chip }) {
  if (chip.week) {
    return (
      <span class="week-strip" aria-hidden="true">
        {chip.week.map((d) => (
          <span key={d.date} class={'week-day' + (d.lit ? ' lit' : '') + (d.today ? ' today' : '')}>
            {d.letter}
          </span>
        ))}
      </span>
    );
  }
  return (
    <span class={'meta-chip' + (chip.tone ? ' ' + chip.tone : '')}>
      {chip.icon && <Icon name={chip.icon} size={12} />}
      {chip.text}
    </span>
  );
}

/** The chips under an item's title: the list (when asked), the type's chips, the tags. */
export function ItemChips({ item, list, showList }: { item: Item; list: List; showList?: boolean }) {
  const chips = itemChips(item, list.type);
  const tags = Array.isArray(item.tags) ? item.tags : [];
  if (!showList && !chips.length && !tags.length) return null;
  return (
    // A span: the chips stand inside the row's button, which holds only phrasing content.
    <span class="item-chips">
      {showList && (
        <span class="meta-chip list" style={colorVars(list.color)}>
          <span class="list-dot" />
          {list.name}
        </span>
      )}
      {chips.map((c) => (
        <ChipView key={c.key} chip={c} />
      ))}
      {tags.map((t) => (
        <TagChip key={t} name={t} />
      ))}
    </span>
  );
}
