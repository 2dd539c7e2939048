import { afterEach, describe, expect, it } from 'vitest';
import { quietTooltipsOnPress } from '../../src/ui/tooltips';

describe('quietTooltipsOnPress', () => {
  let stop = () => {};
  afterEach(() => stop());

  it('puts the pressed control’s title aside until the pointer leaves it', () => {
    const root = document.createElement('div');
    root.innerHTML = '<button title="Opciones de la lista"><svg></svg></button><p>texto</p>';
    stop = quietTooltipsOnPress(root);
    const button = root.querySelector('button')!;
    root.querySelector('svg')!.dispatchEvent(new Event('pointerdown', { bubbles: true }));
    expect(button.hasAttribute('title')).toBe(false);
    button.dispatchEvent(new Event('pointerleave'));
    expect(button.getAttribute('title')).toBe('Opciones de la lista');
    // A press elsewhere changes nothing.
    root.querySelector('p')!.dispatchEvent(new Event('pointerdown', { bubbles: true }));
    expect(button.getAttribute('title')).toBe('Opciones de la lista');
  });
});
