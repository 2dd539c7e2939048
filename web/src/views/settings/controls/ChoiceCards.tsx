// A row of cards of which one is chosen: the panel behaviour and the theme.
import type { ComponentChildren } from 'preact';

export interface ChoiceCard<V extends string> {
  value: V;
  title: string;
  desc: string;
  art?: ComponentChildren;
}

export interface ChoiceCardsProps<V extends string> {
  label: string;
  cards: readonly ChoiceCard<V>[];
  value: V;
  onChange: (value: V) => void;
}

export function ChoiceCards<V extends string>({ label, cards, value, onChange }: ChoiceCardsProps<V>) {
  return (
    <div class="choice-cards" role="radiogroup" aria-label={label}>
      {cards.map((c) => (
        <button
          key={c.value}
          type="button"
          role="radio"
          aria-checked={c.value === value}
          class={c.value === value ? 'choice-card on' : 'choice-card'}
          data-value={c.value}
          onClick={() => onChange(c.value)}
        >
          {c.art && <span class="choice-art">{c.art}</span>}
          <strong>{c.title}</strong>
          <small>{c.desc}</small>
        </button>
      ))}
    </div>
  );
}
