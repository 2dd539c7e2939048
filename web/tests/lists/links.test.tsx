import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const opened = vi.hoisted(() => [] as string[]);
vi.mock('../../src/bridge/native', () => ({ openExternal: async (url: string) => void opened.push(url) }));

const { guardLinks } = await import('../../src/ui/externalLinks');
const { FileLinksEditor } = await import('../../src/views/lists/FileLinksEditor');

let host: HTMLElement;
beforeEach(() => {
  opened.length = 0;
  host = document.createElement('div');
  document.body.appendChild(host);
});
afterEach(() => {
  render(null, host);
  host.remove();
});

describe('links open through the bridge, never in the page', () => {
  it('a linked file is a button that hands its address to the opener', () => {
    const files = [{ provider: 'gdrive' as const, name: 'Plan', kind: 'sheet' as const, url: 'https://docs.google.com/spreadsheets/d/1' }];
    act(() => void render(<FileLinksEditor files={files} onChange={() => {}} />, host));
    expect(host.querySelector('a')).toBeNull();
    act(() => void host.querySelector<HTMLElement>('.file-open')!.click());
    expect(opened).toEqual(['https://docs.google.com/spreadsheets/d/1']);
  });

  it('a click on a link in content is kept from navigating and goes to the opener', () => {
    const off = guardLinks(host);
    host.innerHTML = '<p><a href="mailto:ana@x.com"><b>Ana</b></a> <a href="javascript:alert(1)">x</a> <a href="#arriba">y</a></p>';
    const [mail, script, hash] = [...host.querySelectorAll('a')];
    const clickOn = (el: Element) => {
      const e = new MouseEvent('click', { bubbles: true, cancelable: true });
      el.dispatchEvent(e);
      return e.defaultPrevented;
    };
    expect(clickOn(mail!.querySelector('b')!)).toBe(true);
    expect(clickOn(script!)).toBe(true);
    // The opener itself refuses anything but web, mail and telephone links.
    expect(opened).toEqual(['mailto:ana@x.com', 'javascript:alert(1)']);
    off();
    expect(clickOn(hash!)).toBe(false);
  });
});
