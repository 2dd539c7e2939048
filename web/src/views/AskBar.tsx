import { useEffect, useRef, useState } from 'preact/hooks';
import { hasAi } from '../ai/connections';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { useFittedText } from '../ui/fitWords';
import { Icon } from '../ui/Icon';
import { shortcutDisplay } from '../ui/shortcutText';
import { orderRunner } from './orderRunner';
import { keepClear } from './PanelBubble';
import { voiceControl } from '../store/voiceControl';

const EXAMPLES = [
  'recordame mañana a las 9 llamar al dentista',
  'temporizador de 8 min para los fideos',
  'anotá comprar pan',
  'enfocate 25 minutos',
  'sumá un vaso de agua',
  'abrí Spotify',
  'ordená mi escritorio',
];

/** The microphone's level while listening, from 0 to 1. */
function useMicLevel(listening: boolean): number {
  const [level, setLevel] = useState(0);
  useEffect(() => {
    const control = voiceControl();
    if (!listening || !control) return;
    const stop = control.levelMeter(setLevel);
    return () => {
      stop();
      setLevel(0);
    };
  }, [listening]);
  return level;
}

/**
 * Whether the user is at the panel: the pointer over the page or the field
 * focused. The examples rotate only then, so a panel left alone repaints
 * nothing.
 */
function useUserHere(field: { current: HTMLInputElement | null }): boolean {
  const [pointer, setPointer] = useState(() => document.documentElement.matches(':hover'));
  const [focused, setFocused] = useState(false);
  useEffect(() => {
    const root = document.documentElement;
    const enter = () => setPointer(true);
    const leave = () => setPointer(false);
    const input = field.current;
    const focus = () => setFocused(true);
    const blur = () => setFocused(false);
    root.addEventListener('pointerenter', enter);
    root.addEventListener('pointerleave', leave);
    input?.addEventListener('focus', focus);
    input?.addEventListener('blur', blur);
    return () => {
      root.removeEventListener('pointerenter', enter);
      root.removeEventListener('pointerleave', leave);
      input?.removeEventListener('focus', focus);
      input?.removeEventListener('blur', blur);
    };
  }, []);
  return pointer || focused;
}

export function AskBar({ full = true }: { full?: boolean }) {
  const [text, setText] = useState('');
  const [example, setExample] = useState(0);
  const field = useRef<HTMLInputElement>(null);
  const voice = useStore(appStore, (s) => s.voice);
  const voiceKey = useStore(appStore, (s) => s.settings.shortcuts.voice);
  const aiConnected = useStore(appStore, () => hasAi());

  const here = useUserHere(field);

  useEffect(() => {
    if (!here) return;
    const id = setInterval(() => setExample((i) => (i + 1) % EXAMPLES.length), 4500);
    return () => clearInterval(id);
  }, [here]);

  const submit = async (e: Event) => {
    e.preventDefault();
    const value = text.trim();
    const run = orderRunner();
    if (!value || !run) {
      field.current?.focus();
      return;
    }
    const outcome = await run(value, 'bar');
    if (outcome.ok || outcome.word === 'Respuesta') setText('');
  };

  const listening = voice === 'listening';
  const level = useMicLevel(listening);
  const placeholder = useFittedText(field, listening ? 'Te escucho…' : 'Pedile algo a Brisel: «' + EXAMPLES[example] + '»');
  const onMic = () => {
    const control = voiceControl();
    if (listening) control?.cancel();
    else control?.start();
  };
  return (
    <form class="ask-bar" onSubmit={submit} {...keepClear}>
      <div class="ask-row">
        <input
          ref={field}
          class="ask-field"
          value={text}
          onInput={(e) => setText(e.currentTarget.value)}
          placeholder={placeholder}
          aria-label="Pedile algo a Brisel"
        />
        <button
          type="button"
          class={'icon-btn mic' + (listening ? ' on' : '')}
          title={'Hablar (' + shortcutDisplay(voiceKey) + ')'}
          aria-label="Hablar"
          aria-pressed={listening}
          onClick={onMic}
        >
          <Icon name="mic" size={16} />
        </button>
        <button type="submit" class="icon-btn go" aria-label="Enviar">
          <Icon name="arrowUpRight" size={16} />
        </button>
      </div>
      {listening && (
        <small class="ask-note listening">
          <span class="mic-level" aria-hidden="true">
            <span style={{ width: Math.round(level * 100) + '%' }} />
          </span>
          {'Escuchando por ' + (voiceControl()?.micName() ?? '') + ' · tocá el micrófono para cancelar'}
        </small>
      )}
      {voice === 'thinking' && <small class="ask-note">Entendiendo lo que dijiste…</small>}
      {full && !aiConnected && (
        <small class="ask-note">
          Sin IA conectada entiende las órdenes comunes. Para preguntas y redactar, conectá una en Ajustes › IA y voz.
        </small>
      )}
    </form>
  );
}
