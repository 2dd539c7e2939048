// What the speech bubble says, by kind of message. Every text is shown as text.
import { useEffect, useState } from 'preact/hooks';
import type { Bubble } from '../assistant/bubble';
import { sayFootMs, sayWords } from './bubbleTimings';

export interface BubbleHandlers {
  onAction: (bubble: Bubble, k: number) => void;
  onClose: (bubble: Bubble) => void;
}

function CloseButton({ bubble, onClose }: { bubble: Bubble; onClose: BubbleHandlers['onClose'] }) {
  return (
    <button type="button" class="btn small" onClick={() => onClose(bubble)}>
      Cerrar
    </button>
  );
}

/** An answer appearing word by word, each `step` ms after the one before. */
function Words({ text, step }: { text: string; step: number }) {
  return (
    <p class="bubble-text bubble-words">
      {sayWords(text).map((w, i) => (
        <span key={i} class="bubble-word" style={{ animationDelay: i * step + 'ms' }}>
          {i ? ' ' + w : w}
        </span>
      ))}
    </p>
  );
}

/** The speaker's line shows once the words are out; `paced` waits for them. */
function useFoot(bubble: Bubble, paced: boolean): boolean {
  const wait = paced && bubble.kind === 'say' ? sayFootMs(bubble) : 0;
  const [shown, setShown] = useState(wait === 0);
  useEffect(() => {
    if (!wait) return setShown(true);
    setShown(false);
    const timer = setTimeout(() => setShown(true), wait);
    return () => clearTimeout(timer);
  }, [bubble.key, wait]);
  return shown;
}

export function BubbleContent({ bubble, paced = false, onAction, onClose }: { bubble: Bubble; paced?: boolean } & BubbleHandlers) {
  const foot = useFoot(bubble, paced);
  switch (bubble.kind) {
    case 'think':
      return (
        <span class="bubble-dots" role="img" aria-label="Pensando">
          <i />
          <i />
          <i />
        </span>
      );
    case 'say':
      return (
        <>
          {paced ? <Words text={bubble.text} step={bubble.step} /> : <p class="bubble-text">{bubble.text}</p>}
          {foot && (
            <div class="bubble-foot">
              <small>{bubble.by}</small>
              <CloseButton bubble={bubble} onClose={onClose} />
            </div>
          )}
        </>
      );
    case 'ok':
      return (
        <p class="bubble-text">
          {bubble.bad ? '' : '✓ '}
          <b>{bubble.word}</b>
          {bubble.detail ? ' · ' + bubble.detail : ''}
        </p>
      );
    case 'toast':
      return (
        <>
          <p class="bubble-text">
            <b>{bubble.title}</b>
          </p>
          {bubble.body && <p class="bubble-body">{bubble.body}</p>}
          <div class="bubble-foot">
            {bubble.actions.map((label, i) => (
              <button key={label} type="button" class={i === 0 ? 'btn small primary' : 'btn small'} onClick={() => onAction(bubble, i)}>
                {label}
              </button>
            ))}
            {bubble.actions.length < 2 && <CloseButton bubble={bubble} onClose={onClose} />}
          </div>
        </>
      );
  }
}
