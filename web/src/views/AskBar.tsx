import { useEffect, useRef, useState } from 'preact/hooks';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { Icon } from '../ui/Icon';
import { shortcutDisplay } from '../ui/shortcutText';
import { orderRunner } from './orderRunner';

const EXAMPLES = [
  'recordame mañana a las 9 llamar al dentista',
  'temporizador de 8 min para los fideos',
  'anotá comprar pan',
  'enfocate 25 minutos',
  'sumá un vaso de agua',
  'abrí Spotify',
  'ordená mi escritorio',
];

export function AskBar({ full = true }: { full?: boolean }) {
  const [text, setText] = useState('');
  const [example, setExample] = useState(0);
  const field = useRef<HTMLInputElement>(null);
  const voice = useStore(appStore, (s) => s.voice);
  const voiceKey = useStore(appStore, (s) => s.settings.shortcuts.voice);
  const hasAi = useStore(appStore, (s) => Object.keys(s.settings.ai.conns).length > 0);

  useEffect(() => {
    const id = setInterval(() => setExample((i) => (i + 1) % EXAMPLES.length), 4500);
    return () => clearInterval(id);
  }, []);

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
  return (
    <form class="ask-bar" onSubmit={submit}>
      <div class="ask-row">
        <input
          ref={field}
          class="ask-field"
          value={text}
          onInput={(e) => setText(e.currentTarget.value)}
          placeholder={listening ? 'Te escucho…' : 'Pedile algo a Brisel: «' + EXAMPLES[example] + '»'}
          aria-label="Pedile algo a Brisel"
        />
        <button type="button" class="icon-btn" title={'Hablar (' + shortcutDisplay(voiceKey) + ')'} aria-label="Hablar">
          <Icon name="volume" size={16} />
        </button>
        <button type="submit" class="icon-btn go" aria-label="Enviar">
          <Icon name="arrowUpRight" size={16} />
        </button>
      </div>
      {voice === 'thinking' && <small class="ask-note">Entendiendo lo que dijiste…</small>}
      {full && !hasAi && (
        <small class="ask-note">
          Sin IA conectada entiende las órdenes comunes. Para preguntas y redactar, conectá una en Ajustes › IA y voz.
        </small>
      )}
    </form>
  );
}
