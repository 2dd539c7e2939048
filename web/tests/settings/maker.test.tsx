// The maker's line and logo: both open the maker's web site, and a build
// without that address shows them without a link or a button.
import { calls, resetHost } from '../assistant/fakeHost';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MakerLine } from '../../src/views/settings/pages/AboutPage';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));
beforeEach(() => resetHost());
afterEach(() => vi.unstubAllEnvs());

const pictures = () => [...host.querySelectorAll('img')].map((i) => [i.getAttribute('src'), i.className]);
const opened = () => calls.filter((c) => c.command === 'plugin:opener|open_url').map((c) => c.args.url);

describe('the maker line', () => {
  it('shows the light and the dark logo, one per theme', () => {
    act(() => render(<MakerLine />, host));
    expect(pictures()).toEqual([
      ['/corvanta-light.png', 'maker-mark light'],
      ['/corvanta-dark.png', 'maker-mark dark'],
    ]);
  });

  it.each([false, true])('with the address set, the name and the logo open it (logo only %s)', (logoOnly) => {
    vi.stubEnv('VITE_MAKER_URL', 'https://corvanta.example/');
    act(() => render(<MakerLine logoOnly={logoOnly} />, host));
    const targets = [...host.querySelectorAll<HTMLElement>('a, button')];
    expect(targets).toHaveLength(logoOnly ? 1 : 2);
    for (const t of targets) act(() => t.click());
    expect(opened()).toEqual(targets.map(() => 'https://corvanta.example/'));
    expect(host.textContent).toBe(logoOnly ? '' : 'Un producto de Corvanta');
  });

  it('without the address it has no link and no button, and still names the maker', () => {
    vi.stubEnv('VITE_MAKER_URL', '');
    act(() => render(<MakerLine />, host));
    expect(host.querySelectorAll('a, button')).toHaveLength(0);
    expect(host.textContent).toBe('Un producto de Corvanta');
    expect(pictures()).toHaveLength(2);
  });
});
