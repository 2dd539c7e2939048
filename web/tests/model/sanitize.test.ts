import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setClock } from '../../src/lib/clock';
import {
  cleanFiles,
  cleanItem,
  cleanList,
  cleanNote,
  cleanSubtasks,
  cleanTags,
  cleanText,
  cleanUrl,
  clampNumber,
  extractHashtags,
  normalizeTag,
  sanitizeHtml,
  validDate,
  validTime,
} from '../../src/model/sanitize';

const NOW = 1_750_000_000_000;
const DAY = 86_400_000;
beforeEach(() => setClock(() => NOW));
afterEach(() => setClock(null));

describe('text and value checks', () => {
  it.each([
    ['a\u0000b\u0007c\u000Bd\u001Fe', 100, 'abcde'],
    ['tab\tline\nret\r', 100, 'tab\tline\nret\r'],
    ['abcdef', 3, 'abc'],
    ['ab😀', 3, 'ab'],
    [42, 10, ''],
    [null, 10, ''],
  ])('cleanText(%j, %i) = %j', (value, n, want) => expect(cleanText(value, n)).toBe(want));

  it.each([
    [5, 0, 3, 9, 3],
    [-1, 0, 3, 9, 0],
    [2.5, 0, 3, 9, 2.5],
    [NaN, 0, 3, 9, 9],
    [Infinity, 0, 3, 9, 9],
    ['2', 0, 3, 9, 9],
  ])('clampNumber(%s, %s, %s, %s) = %s', (v, min, max, fb, want) => expect(clampNumber(v, min, max, fb)).toBe(want));

  it.each([
    ['2025-01-02', '2025-01-02', '00:00', '00:00'],
    ['2025-1-2', null, '23:59', '23:59'],
    ['x2025-01-02', null, '24:00', ''],
    [20250102, null, '9:30', ''],
    ['2025-13-45', null, '12:60', ''],
    ['2025-02-29', null, '00:00', '00:00'],
    ['2024-02-29', '2024-02-29', '00:00', '00:00'],
    ['2025-04-31', null, '00:00', '00:00'],
    ['0001-12-31', '0001-12-31', '00:00', '00:00'],
    ['2025-00-10', null, '00:00', '00:00'],
    ['275760-09-13', null, '00:00', '00:00'],
  ])('validDate(%j) / validTime', (d, wantD, t, wantT) => {
    expect(validDate(d)).toBe(wantD);
    expect(validTime(t)).toBe(wantT);
  });
});

describe('tags', () => {
  it.each([
    ['  #Hola Mundo!!  ', 'hola-mundo'],
    ['12345', ''],
    ['-raro-', 'raro'],
    ['a  --  b', 'a-b'],
    ['Ñandú_2', 'ñandú_2'],
    ['constructor', 'constructor'],
    ['__proto__', ''],
    ['x'.repeat(40), 'x'.repeat(30)],
    // the cut never leaves a trailing "-", so a stored name normalises to itself
    ['x'.repeat(29) + ' y', 'x'.repeat(29)],
    [7, ''],
  ])('normalizeTag(%j) = %j', (value, want) => expect(normalizeTag(value)).toBe(want));

  it.each([
    ['Comprar pan #casa #Urgente', 'Comprar pan', ['casa', 'urgente']],
    ['#solo', '#solo', []],
    ['  #a #b  ', '#a #b', []],
    ['precio#nope ok', 'precio#nope ok', []],
    ['llamar #trabajo, mañana', 'llamar , mañana', ['trabajo']],
    ['ver #1 y #x!', 'ver #1 y !', ['x']],
    ['a #dup b #Dup', 'a b', ['dup']],
  ])('extractHashtags(%j)', (title, wantTitle, wantTags) => {
    expect(extractHashtags(title)).toEqual({ title: wantTitle, tags: wantTags });
  });

  it('cleanTags normalises, drops empties and duplicates, keeps 20', () => {
    expect(cleanTags(['A', 'a', '#b', '1', 3])).toEqual(['a', 'b']);
    expect(cleanTags(Array.from({ length: 30 }, (_, i) => `t${i}`))).toHaveLength(20);
    expect(cleanTags('a')).toEqual([]);
  });
});

describe('cleanUrl', () => {
  it.each([
    ['ejemplo.com/ruta', 'https://ejemplo.com/ruta'],
    ['  HTTP://Ejemplo.com  ', 'http://ejemplo.com/'],
    ['mailto:ana@ejemplo.com', 'mailto:ana@ejemplo.com'],
    ['javascript:alert(1)', ''],
    ['JaVaScRiPt:alert(1)', ''],
    ['java\tscript:alert(1)', ''],
    ['data:text/html,<script>alert(1)</script>', ''],
    ['file:///etc/passwd', ''],
    ['tel:+541112345678', ''],
    ['http://', ''],
    ['', ''],
    [null, ''],
  ])('cleanUrl(%j) = %j', (value, want) => expect(cleanUrl(value)).toBe(want));
});

describe('sanitizeHtml', () => {
  it.each([
    ['<span style="color:red">hola</span>', '<span>hola</span>'],
    ['<p>a<img src="x.png">b</p>', '<p>ab</p>'],
    ['<table><tr><td>uno</td><td>dos</td></tr></table>', 'unodos'],
    ['<input type="text" value="x"><input type="checkbox" checked disabled name="n">', '<input type="checkbox" checked="" disabled="">'],
    ['<ul data-type="taskList" class="x"><li data-type="taskItem" data-checked="true" id="i">t</li></ul>', '<ul data-type="taskList"><li data-type="taskItem" data-checked="true">t</li></ul>'],
    ['<a href="ejemplo.com" target="_blank">x</a>', '<a href="https://ejemplo.com/">x</a>'],
    ['<section><h1>T</h1><!-- c --></section>', '<h1>T</h1>'],
    ['', ''],
    [5, ''],
  ])('sanitizeHtml(%j)', (html, want) => expect(sanitizeHtml(html)).toBe(want));

  // Nothing executable may survive: no script, no on* attribute, no javascript: URL.
  it.each([
    '<script>alert(1)</script>',
    '<img src=x onerror=alert(1)>',
    '<p onclick="alert(1)">x</p>',
    '<a href="javascript:alert(1)">x</a>',
    '<a href=" jAvAsCrIpT:alert(1)">x</a>',
    '<a href="&#106;avascript:alert(1)">x</a>',
    '<svg><script>alert(1)</script></svg>',
    '<svg onload=alert(1)>',
    '<math><mi xlink:href="javascript:alert(1)">x</mi></math>',
    '<iframe src="javascript:alert(1)"></iframe>',
    '<object data="javascript:alert(1)"></object>',
    '<form action="javascript:alert(1)"><button>x</button></form>',
    '<div style="background:url(javascript:alert(1))">x</div>',
    '<details open ontoggle=alert(1)>x</details>',
    '<noscript><p title="</noscript><img src=x onerror=alert(1)>"></noscript>',
    '<xmp><img src=x onerror=alert(1)></xmp>',
    '<noembed><img src=x onerror=alert(1)></noembed>',
    '<template><img src=x onerror=alert(1)></template>',
    '<style><img src=x onerror=alert(1)></style>',
    '<body onload=alert(1)>x',
    '<input type="checkbox" onfocus=alert(1) autofocus>',
    '<label for=x onmouseover=alert(1)>x</label>',
    '<meta http-equiv="refresh" content="0;url=javascript:alert(1)">',
    '<base href="javascript:alert(1)//">',
  ])('%s leaves nothing executable', (html) => {
    const out = sanitizeHtml(html);
    const doc = new DOMParser().parseFromString(`<body>${out}`, 'text/html');
    expect(doc.querySelectorAll('script, iframe, object, embed, img, svg, math, style, meta, base, form, template').length).toBe(0);
    for (const el of Array.from(doc.body.querySelectorAll('*'))) {
      for (const attr of Array.from(el.attributes)) {
        expect(attr.name).not.toMatch(/^on/i);
        expect(attr.name).not.toBe('style');
        expect(attr.value).not.toMatch(/javascript:/i);
      }
    }
  });

  it('cuts the text to 400,000 code units before parsing', () => {
    expect(sanitizeHtml('a'.repeat(400_005))).toHaveLength(400_000);
  });
});

describe('records from outside', () => {
  const file = { provider: 'gdrive', name: 'Plan', kind: 'sheet', url: 'https://docs.example/x' };

  it('cleanFiles keeps known providers with a usable URL', () => {
    expect(
      cleanFiles([file, { ...file, provider: 'box' }, { ...file, url: 'javascript:x' }, { provider: 'icloud', url: 'ejemplo.com', kind: 'pdf', name: '' }, 'x']),
    ).toEqual([file, { provider: 'icloud', name: 'Archivo', kind: 'file', url: 'https://ejemplo.com/' }]);
    expect(cleanFiles(Array(40).fill(file))).toHaveLength(30);
    expect(cleanFiles({})).toEqual([]);
  });

  it('cleanSubtasks drops empty texts and keeps 100', () => {
    expect(cleanSubtasks([{ t: 'a', done: 'yes' }, { t: '' }, { t: 'b', done: true }, null])).toEqual([
      { t: 'a', done: false },
      { t: 'b', done: true },
    ]);
    expect(cleanSubtasks(Array(120).fill({ t: 'x' }))).toHaveLength(100);
  });

  it('cleanItem applies every limit and never takes the record its own list or contact', () => {
    const item = cleanItem(
      {
        id: 'iabcdef1',
        listId: 'lother99',
        updatedAt: NOW + 365 * DAY,
        createdAt: NOW + 365 * DAY,
        deleted: 'true',
        title: 'x'.repeat(600),
        done: 1,
        status: 'blocked',
        due: '2025-13-45x',
        time: '25:00',
        prio: 7,
        amount: Infinity,
        kind: undefined,
        people: 20_000,
        remind: '',
        device: 'linux',
        link: 'javascript:alert(1)',
        log: ['2025-01-01', 'bad', ...Array(900).fill('2025-01-02')],
        counts: { '2025-01-01': 500_000, bad: 1 },
        goal: 0,
        nudge: 99,
        unit: 'vasos',
        tags: ['#Casa'],
        contactId: 'cabcdef1',
      },
      'lmine001',
    )!;
    expect(item).toMatchObject({
      id: 'iabcdef1',
      listId: 'lmine001',
      updatedAt: NOW + DAY,
      createdAt: NOW + DAY,
      done: false,
      status: 'todo',
      due: null,
      time: '',
      prio: 3,
      amount: null,
      kind: 'in',
      people: 10_000,
      remind: 'none',
      device: 'win',
      link: '',
      counts: { '2025-01-01': 100_000 },
      goal: 1,
      nudge: 24,
      unit: 'vasos',
      tags: ['casa'],
    });
    expect(item.title).toHaveLength(500);
    expect(item.log).toHaveLength(800);
    expect(item).not.toHaveProperty('deleted');
    expect(item).not.toHaveProperty('contactId');
  });

  it('cleanItem leaves optional fields out when absent and keeps "out" and a tombstone', () => {
    const item = cleanItem({ id: 'iabcdef1', kind: 'out', deleted: true, updatedAt: 'x', createdAt: -5 }, 'lmine001')!;
    expect(item.kind).toBe('out');
    expect(item.deleted).toBe(true);
    expect([item.updatedAt, item.createdAt]).toEqual([0, 0]);
    for (const key of ['goal', 'unit', 'counts', 'nudge', 'tags']) expect(item).not.toHaveProperty(key);
  });

  it.each([['bad id'], [{ id: '__proto__' }], [null], [[]]])('cleanItem / cleanNote / cleanList of %j is null', (value) => {
    const v = typeof value === 'string' ? { id: value } : value;
    expect(cleanItem(v, 'lmine001')).toBeNull();
    expect(cleanNote(v)).toBeNull();
    expect(cleanList(v)).toBeNull();
  });

  it('cleanNote is never pinned nor in a list, and its HTML is sanitised', () => {
    const note = cleanNote({
      id: 'nabcdef1',
      title: 'T',
      html: '<p onclick="x()">hola<script>x()</script></p>',
      pinned: true,
      listId: 'labcdef1',
      device: 'mac',
      day: '2025-02-03',
      tags: [],
      createdAt: 5,
      updatedAt: 6,
    });
    expect(note).toEqual({
      id: 'nabcdef1',
      updatedAt: 6,
      title: 'T',
      html: '<p>hola</p>',
      pinned: false,
      listId: null,
      files: [],
      device: 'mac',
      createdAt: 5,
      day: '2025-02-03',
    });
  });

  it('cleanList fills its defaults', () => {
    expect(cleanList({ id: 'labcdef1', type: 'otro', updatedAt: 3, folderId: 'fabcdef1', order: 9 })).toEqual({
      id: 'labcdef1',
      updatedAt: 3,
      name: 'Lista compartida',
      type: 'personalizada',
      icon: 'listTodo',
      color: 'violeta',
      folderId: null,
      order: 0,
    });
  });
});
