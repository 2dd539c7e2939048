import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { parseInviteLink } from '../../src/share/inviteLink';
import { appStore, initialState } from '../../src/store/appStore';
import { onPaste } from '../../src/windows/inviteLinks';

const ID = 'AbCdEf123456';
const SECRET = 'x'.repeat(24);
const KEY = 'K'.repeat(42) + '_';
const LINK = `https://sitio.example/i/${ID}#${SECRET}.${KEY}`;

describe('parseInviteLink', () => {
  it.each([
    ['the site form', LINK, true],
    ['the program scheme', `brisel://i/${ID}#${SECRET}.${KEY}`, true],
    ['words around it', `mirá esto ${LINK} y avisame`, true],
    ['slashes and question marks before the fragment', `https://s.example/i/${ID}/?#${SECRET}.${KEY}`, true],
    ['other text before the fragment', `https://s.example/i/${ID}?x#${SECRET}.${KEY}`, false],
    ['a 9-character id', `https://s.example/i/${ID.slice(0, 9)}#${SECRET}.${KEY}`, false],
    ['a 42-character key', `https://s.example/i/${ID}#${SECRET}.${KEY.slice(1)}`, false],
  ])('%s', (_, text, ok) => expect(parseInviteLink(text) !== null).toBe(ok));

  it('answers the three parts', () => {
    expect(parseInviteLink(LINK)).toEqual({ invite: ID, secret: SECRET, key: KEY });
  });
});

describe('pasting an invite link', () => {
  let field: HTMLElement;
  beforeEach(() => {
    appStore.setState({ ...initialState(), loaded: true, stage: 'app' });
    field = document.createElement('div');
    document.body.appendChild(field);
  });
  afterEach(() => field.remove());

  function paste(text: string, target: Element = field) {
    const e = new Event('paste', { bubbles: true }) as ClipboardEvent;
    Object.defineProperty(e, 'clipboardData', { value: { getData: () => text } });
    Object.defineProperty(e, 'target', { value: target });
    onPaste(e);
  }

  it('opens the join dialog with the trimmed text', () => {
    paste(`  ${LINK}\n`);
    expect(appStore.getState().modal).toEqual({ type: 'join', link: LINK });
  });

  it('ignores a paste longer than 400 characters', () => {
    const text = LINK + ' '.repeat(400 - LINK.length) + '.';
    expect(text).toHaveLength(401);
    paste(text);
    expect(appStore.getState().modal).toBeNull();
  });

  it('leaves rich text, the share dialogs and the other stages alone', () => {
    const editor = document.createElement('div');
    editor.setAttribute('contenteditable', 'true');
    const inner = document.createElement('p');
    editor.appendChild(inner);
    field.appendChild(editor);
    paste(LINK, inner);
    expect(appStore.getState().modal).toBeNull();

    const share = { type: 'share', kind: 'list', localId: 'l1' };
    appStore.setState({ modal: share });
    paste(LINK);
    expect(appStore.getState().modal).toBe(share);

    appStore.setState({ modal: null, stage: 'setup' });
    paste(LINK);
    expect(appStore.getState().modal).toBeNull();
  });
});
