import { COLORS, TAG_ICONS, colorVars } from '../model/constants';
import { Icon } from '../ui/Icon';
import { TAG_COLORS } from './tagModel';

export interface TagStyleFormProps {
  color: string;
  icon: string;
  onColor: (color: string) => void;
  onIcon: (icon: string) => void;
}

export function TagStyleForm({ color, icon, onColor, onIcon }: TagStyleFormProps) {
  const tone = Object.hasOwn(COLORS, color) ? color : 'violeta';
  return (
    <div class="tag-style">
      <div class="field-label">Color</div>
      <div class="swatches">
        {TAG_COLORS.map((c) => (
          <button
            key={c}
            type="button"
            class={'swatch' + (c === color ? ' on' : '')}
            style={colorVars(c)}
            title={'Color ' + c}
            aria-label={'Color ' + c}
            aria-pressed={c === color}
            onClick={() => onColor(c)}
          />
        ))}
      </div>
      <div class="field-label">Ícono</div>
      <div class="icon-grid" style={colorVars(tone)}>
        <button
          type="button"
          class={'icon-choice' + (icon === '' ? ' on' : '')}
          title="Sin ícono: se ve el #"
          aria-label="Sin ícono"
          aria-pressed={icon === ''}
          onClick={() => onIcon('')}
        >
          #
        </button>
        {TAG_ICONS.map((name) => (
          <button
            key={name}
            type="button"
            class={'icon-choice' + (name === icon ? ' on' : '')}
            title={'Ícono ' + name}
            aria-label={'Ícono ' + name}
            aria-pressed={name === icon}
            onClick={() => onIcon(name)}
          >
            <Icon name={name} size={16} />
          </button>
        ))}
      </div>
    </div>
  );
}
