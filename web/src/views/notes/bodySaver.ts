// When a note's body is written: 400 ms after the last change, and at once
// when the editor goes away. What the editor shows is compared with the
// stored body in the editor's own serialisation, so opening and leaving a
// note without typing writes nothing.

export const SAVE_DELAY_MS = 400;

export interface BodyEditor {
  /** The editor's HTML now. */
  current(): string;
  /** The stored body as the editor would serialise it. */
  normalise(html: string): string;
  /** Shows a stored body without counting it as a change. */
  load(html: string): void;
}

export class BodySaver {
  private timer: ReturnType<typeof setTimeout> | null = null;
  private pending = false;
  /** The body this editor wrote last: when the store hands it back, nothing changed. */
  private written: string | null = null;

  constructor(
    private readonly editor: BodyEditor,
    /** The stored body, or null when the note is gone. */
    private readonly stored: () => string | null,
    private readonly write: (html: string) => void,
    private readonly onSaving: (saving: boolean) => void,
  ) {}

  /** A change typed by the user: the save waits for a quiet moment. */
  changed(): void {
    this.pending = true;
    this.onSaving(true);
    if (this.timer) clearTimeout(this.timer);
    this.timer = setTimeout(() => this.flush(), SAVE_DELAY_MS);
  }

  /** Writes a waiting change now (leaving, switching notes, quitting). */
  flush(): void {
    if (this.timer) clearTimeout(this.timer);
    this.timer = null;
    if (!this.pending) return;
    this.pending = false;
    const stored = this.stored();
    const html = this.editor.current();
    if (stored !== null && html !== this.editor.normalise(stored)) {
      this.written = html;
      this.write(html);
    }
    this.onSaving(false);
  }

  /**
   * The stored body changed (a save of ours, a sync, an import): the editor
   * takes it unless a change of the user's is still waiting to be written.
   */
  storedChanged(html: string): void {
    if (this.pending || html === this.written) return;
    // Both sides read through the schema: the live document may hold what a
    // fresh read would drop (a space just typed at the end of a line).
    const current = this.editor.current();
    if (this.editor.normalise(html) !== this.editor.normalise(current)) this.editor.load(html);
  }
}
