// The page's floors, top to bottom, as ARCHITECTURE.md gives them: a module
// imports only from its own floor or the floors below. A type-only import or a
// lazy import() may reach up, but only with a comment on its line or just above
// it that says why.
import { describe, expect, it } from 'vitest';
import ts from 'typescript';

const FLOORS: string[][] = [
  ['main.tsx', 'windows'],
  ['views', 'popup', 'modals', 'toasts', 'island'],
  ['assistant', 'ai', 'voice', 'google', 'share', 'notify', 'focus', 'backup', 'tags', 'contacts', 'update', 'templates'],
  ['store'],
  ['bridge', 'lang', 'ui', 'styles'],
  ['model'],
  ['lib'],
];

const SRC = '../../src/';
const sources = import.meta.glob<string>('../../src/**/*.{ts,tsx}', { query: '?raw', import: 'default', eager: true });

/** `views/lists/ItemRow.tsx` for the glob key of that file. */
const relative = (key: string) => key.slice(SRC.length);

/** The floor of a file, 0 at the top; undefined for a folder the table leaves out. */
function floorOf(file: string): number | undefined {
  const top = file.split('/')[0];
  const at = FLOORS.findIndex((floor) => floor.includes(top));
  return at < 0 ? undefined : at;
}

interface Import {
  from: string;
  to: string;
  line: number;
  /** `import type`/`export type`, or a lazy import(): allowed upward with a reason. */
  excused: boolean;
  commented: boolean;
}

/** Where a relative specifier lands, as a path inside src/ (no extension). */
function resolve(from: string, spec: string): string {
  const parts = from.split('/').slice(0, -1);
  for (const piece of spec.split('/')) {
    if (piece === '..') parts.pop();
    else if (piece !== '.') parts.push(piece);
  }
  return parts.join('/');
}

/** True when the import's line, or the line just above it, carries a comment. */
function hasComment(lines: string[], line: number): boolean {
  return /\/\/|\/\*/.test(lines[line]) || /^\s*(\/\/|\/?\*)/.test(lines[line - 1] ?? '');
}

/** Every relative import of one file: static imports, re-exports and lazy import(). */
function importsOf(file: string, text: string): Import[] {
  const source = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, true, file.endsWith('x') ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const lines = text.split('\n');
  const found: Import[] = [];
  const add = (node: ts.Node, spec: ts.Expression | undefined, excused: boolean) => {
    if (!spec || !ts.isStringLiteralLike(spec) || !spec.text.startsWith('.')) return;
    const line = source.getLineAndCharacterOfPosition(node.getStart(source)).line;
    found.push({ from: file, to: resolve(file, spec.text), line: line + 1, excused, commented: hasComment(lines, line) });
  };
  const visit = (node: ts.Node) => {
    if (ts.isImportDeclaration(node)) add(node, node.moduleSpecifier, !!node.importClause?.isTypeOnly);
    else if (ts.isExportDeclaration(node)) add(node, node.moduleSpecifier, node.isTypeOnly);
    else if (ts.isCallExpression(node) && node.expression.kind === ts.SyntaxKind.ImportKeyword) add(node, node.arguments[0], true);
    else if (ts.isImportTypeNode(node) && ts.isLiteralTypeNode(node.argument)) add(node, node.argument.literal, true);
    ts.forEachChild(node, visit);
  };
  visit(source);
  return found;
}

/** The imports that run up the order without a reason, as `from:line -> to`. */
function upward(files: Record<string, string>): string[] {
  const wrong: string[] = [];
  for (const [file, text] of Object.entries(files)) {
    for (const imp of importsOf(file, text)) {
      const from = floorOf(imp.from);
      const to = floorOf(imp.to);
      if (from === undefined || to === undefined || to >= from) continue;
      if (imp.excused && imp.commented) continue;
      wrong.push(`${imp.from}:${imp.line} -> ${imp.to}`);
    }
  }
  return wrong;
}

/** The file an import lands on, among `files`. */
function fileOf(files: Record<string, string>, to: string): string | undefined {
  return [to, to + '.ts', to + '.tsx', to + '/index.ts', to + '/index.tsx'].find((f) => f in files);
}

/** Loops of modules that load each other (type-only and lazy imports load nothing). */
function loops(files: Record<string, string>): string[][] {
  const next = new Map<string, string[]>();
  for (const [file, text] of Object.entries(files)) {
    const loaded = importsOf(file, text).filter((i) => !i.excused).map((i) => fileOf(files, i.to));
    next.set(file, loaded.filter((f): f is string => f !== undefined));
  }
  const found: string[][] = [];
  const state = new Map<string, 'open' | 'done'>();
  const path: string[] = [];
  const walk = (file: string) => {
    state.set(file, 'open');
    path.push(file);
    for (const to of next.get(file) ?? []) {
      if (state.get(to) === 'open') found.push(path.slice(path.indexOf(to)));
      else if (!state.has(to)) walk(to);
    }
    path.pop();
    state.set(file, 'done');
  };
  for (const file of [...next.keys()].sort()) if (!state.has(file)) walk(file);
  return found;
}

const files = Object.fromEntries(Object.entries(sources).map(([key, text]) => [relative(key), text]));

describe('the page keeps its order', () => {
  it('places every folder of src/ on a floor', () => {
    const unplaced = [...new Set(Object.keys(files).filter((f) => floorOf(f) === undefined).map((f) => f.split('/')[0]))];
    expect(unplaced).toEqual([]);
  });

  it('has no import that runs up the order', () => {
    expect(upward(files)).toEqual([]);
  });

  it('has no modules that load each other', () => {
    expect(loops(files)).toEqual([]);
  });

  it('finds a loop through a floor', () => {
    const loop = { 'tags/a.ts': "import { b } from './b';", 'tags/b.ts': "import { c } from '../share/c';", 'share/c.ts': "import { a } from '../tags/a';" };
    expect(loops(loop)).toEqual([['share/c.ts', 'tags/a.ts', 'tags/b.ts']]);
    expect(loops({ ...loop, 'share/c.ts': "import type { A } from '../tags/a';" })).toEqual([]);
  });

  it.each([
    ['a value import up', "import { appStore } from '../store/appStore';", false],
    ['a re-export up', "export { appStore } from '../store/appStore';", false],
    ['a type import up without a reason', "import type { AppState } from '../store/types';", false],
    ['a lazy import up without a reason', "void import('../store/appStore');", false],
    ['a type import up with a reason above', "// the state's shape only, for the signature\nimport type { AppState } from '../store/types';", true],
    ['a lazy import up with a reason on its line', "void import('../store/appStore'); // loaded on use, after start-up", true],
    ['a value import up with a reason', "// needed\nimport { appStore } from '../store/appStore';", false],
    ['an import down', "import { now } from '../lib/clock';", true],
    ['an import on the same floor', "import { LANG } from '../lang/words';", true],
  ])('judges %s', (_name, text, allowed) => {
    expect(upward({ 'bridge/x.ts': text })).toHaveLength(allowed ? 0 : 1);
  });
});
