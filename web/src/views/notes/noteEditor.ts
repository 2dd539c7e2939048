// The rich-text editor of a note's body. Loaded on its own when a note is
// first opened, so the panel's first paint does not carry it.
import { createDocument, Editor, getHTMLFromFragment } from '@tiptap/core';
import Highlight from '@tiptap/extension-highlight';
import { TaskItem, TaskList } from '@tiptap/extension-list';
import { Placeholder } from '@tiptap/extensions';
import StarterKit from '@tiptap/starter-kit';
import { sanitizeHtml } from '../../model/sanitize';
import { openLink } from '../../ui/externalLinks';

export type { Editor };

const LINK_SCHEMES = /^(https?:|mailto:|tel:)/i;

function extensions() {
  return [
    StarterKit.configure({
      heading: { levels: [2, 3] },
      link: {
        autolink: true,
        openOnClick: false,
        linkOnPaste: true,
        defaultProtocol: 'https',
        isAllowedUri: (url, ctx) => ctx.defaultValidate(url) && LINK_SCHEMES.test(url),
      },
      trailingNode: false,
    }),
    Highlight.configure({ multicolor: false }),
    TaskList,
    TaskItem.configure({
      nested: true,
      a11y: { checkboxLabel: (node, checked) => `${checked ? 'Marcar como pendiente' : 'Marcar como hecha'}: ${node.textContent || 'tarea vacía'}` },
    }),
    Placeholder.configure({ placeholder: 'Escribí acá. Usá la barra de arriba para dar formato.' }),
  ];
}

/**
 * Stored HTML as the editor takes it: first reduced to the elements notes use
 * (parsed in an inert document), then read through the editor's schema, so
 * nothing outside the listed formats reaches the page.
 */
export function loadableHtml(html: string): string {
  return sanitizeHtml(html);
}

/** The editor's own serialisation of `html`, without touching the open document. */
export function normaliseHtml(editor: Editor, html: string): string {
  return getHTMLFromFragment(createDocument(loadableHtml(html), editor.schema).content, editor.schema);
}

/** Replaces the document without counting it as a change, keeping the caret where it can. */
export function loadHtml(editor: Editor, html: string): void {
  const { from, to } = editor.state.selection;
  // Not a step of the user's: undo does not bring the previous body back.
  editor
    .chain()
    .command(({ tr }) => {
      tr.setMeta('addToHistory', false);
      return true;
    })
    .setContent(loadableHtml(html), { emitUpdate: false })
    .run();
  const end = editor.state.doc.content.size;
  editor.commands.setTextSelection({ from: Math.min(from, end), to: Math.min(to, end) });
}

// A plain click on a link only places the caret; Ctrl or Cmd with the click
// opens it in the system's handler. The page never follows it itself.
function onLinkClick(e: MouseEvent): void {
  const target = e.target instanceof Element ? e.target : null;
  const a = target?.closest('a[href]');
  if (!a) return;
  e.preventDefault();
  e.stopPropagation();
  if (e.type === 'click' && (e.ctrlKey || e.metaKey)) openLink(a.getAttribute('href') ?? '');
}

export function createNoteEditor(element: HTMLElement, html: string, onChange: () => void): Editor {
  const editor = new Editor({
    element,
    extensions: extensions(),
    content: loadableHtml(html),
    editorProps: { attributes: { class: 'note-body-editor', 'aria-label': 'Texto de la nota' } },
  });
  editor.on('update', onChange);
  const dom = editor.view.dom;
  dom.addEventListener('click', onLinkClick);
  dom.addEventListener('auxclick', onLinkClick);
  editor.on('destroy', () => {
    dom.removeEventListener('click', onLinkClick);
    dom.removeEventListener('auxclick', onLinkClick);
  });
  return editor;
}
