import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { Icon } from '../../src/ui/Icon';
import { GoogleMark, ProviderMark } from '../../src/ui/ProviderMark';
import { FileLinksEditor } from '../../src/views/lists/FileLinksEditor';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));

const draw = (node: preact.JSX.Element) => {
  act(() => render(node, host));
  return host.querySelector('svg');
};
const fills = (svg: SVGSVGElement | null) =>
  [...(svg?.querySelectorAll('path') ?? [])].map((p) => p.getAttribute('fill') ?? p.getAttribute('stroke') ?? p.parentElement!.getAttribute('fill') ?? p.parentElement!.getAttribute('stroke'));

const ICON_NAMES = `home search plus minus settings fileText file sheet image listTodo calendar bell users user repeat utensils
briefcase receipt wallet sparkles video heart dumbbell book cart plane coffee gift target pill star flag folder zap music gradCap
pieChart mapPin hash tag sun moon monitor laptop panelClose panelOpen chevronRight chevronLeft chevronDown chevronUp arrowLeft
arrowUpRight arrowDownLeft x check pin cloud cloudCheck refresh logOut bold italic underline strike h1 h2 list listOrdered
squareCheck quote code highlighter link paperclip clock more trash kanban keyboard power palette history upload download info
flame wifi volume battery grid globe eye pencil pause play shield type copy extLink layers inbox maximize minimize grip mail
phone building share contact userPlus lock logIn ban chat`.split(/\s+/);

describe('the icon set', () => {
  it('draws each of its 114 icons as lines in the text colour, at 18 px unless asked', () => {
    expect(ICON_NAMES).toHaveLength(114);
    for (const name of ICON_NAMES) {
      const svg = draw(<Icon name={name} />)!;
      expect(svg, name).not.toBeNull();
      expect(svg.querySelectorAll('path').length, name).toBeGreaterThan(0);
      expect([svg.getAttribute('width'), svg.getAttribute('stroke'), svg.getAttribute('fill'), svg.getAttribute('stroke-width')]).toEqual(['18', 'currentColor', 'none', '1.8']);
    }
    expect(draw(<Icon name="clock" size={12} />)!.getAttribute('height')).toBe('12');
  });

  it('draws nothing for a name outside the set', () => {
    expect(draw(<Icon name="unicornio" />)).toBeNull();
  });
});

describe('coloured marks', () => {
  it('the sign-in mark takes four colours', () => {
    expect(new Set(fills(draw(<GoogleMark />)))).toEqual(new Set(['#EA4335', '#FBBC05', '#34A853', '#4285F4']));
  });

  it.each([
    ['gdrive', ['#34A853', '#FBBC05', '#4285F4']],
    ['dropbox', ['#0B61FF']],
    ['onedrive', ['#0A72D8']],
    ['icloud', ['#8E8E98']],
    ['otra', ['#8E8E98']],
  ])('%s has its mark', (provider, colours) => {
    expect([...new Set(fills(draw(<ProviderMark provider={provider} />)))]).toEqual(colours);
  });

  it('a linked file shows its provider’s mark beside the name', () => {
    const files = [
      { provider: 'dropbox' as const, name: 'Plano', kind: 'image' as const, url: 'https://www.dropbox.com/s/plano.png' },
      { provider: 'icloud' as const, name: 'Acta', kind: 'file' as const, url: 'https://example.com/acta' },
    ];
    act(() => render(<FileLinksEditor files={files} onChange={() => {}} />, host));
    const rows = [...host.querySelectorAll('.file-open')];
    expect(rows.map((r) => r.textContent)).toEqual(['PlanoDropbox', 'ActaEnlace']);
    expect(rows.map((r) => fills(r.querySelector('svg.mark'))[0])).toEqual(['#0B61FF', '#8E8E98']);
  });
});
