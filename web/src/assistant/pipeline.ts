// The one entry of every order: the ask bar, a spoken order, a quick capture.
import { aiErrorText, hasAi, interpret, takeAudioInterpretation, type AiResult, type Interpretation } from '../ai';
import { errorText } from '../ai/errorText';
import { now } from '../lib/clock';
import { flashMood, toast } from '../store/actions';
import { appStore } from '../store/appStore';
import { parseInviteLink } from '../share/inviteLink';
import { activeLists } from '../store/selectors';
import { flashOutcome, OFFER_KEY, speakingMoodMs, withdrawOffer } from './bubble';
import type { Command } from './command';
import { execute } from './executor';
import { localAnswer } from './answers';
import { openJoin } from '../share/open';
import { sayAloud } from '../voice/speak';
import { done, failed, type CommandOutcome } from './outcome';
import { parseCommand } from './parser';
import { holdsTwoOrders } from './twoOrders';

export type OrderSource = 'bar' | 'voice' | 'quick';

const THINKING_MOOD_MS = 20_000;
const NOTICE_MS = 15_000;

const isQuestion = (c: Command) => c.kind === 'ask' || c.kind === 'unknown';

/** Shows an answer in the bubble (read aloud for a spoken question or with replies on). */
function answer(q: string, text: string, by: string, source: OrderSource): CommandOutcome {
  const spoken = source === 'voice' || appStore.getState().settings.voice.reply;
  withdrawOffer();
  appStore.setState({ answer: { q, text, by, at: now(), spoken }, asking: false, moodFlash: null });
  flashMood('habla', speakingMoodMs(text, spoken));
  if (spoken) sayAloud(text);
  return done('Respuesta', text);
}

async function interpretation(text: string, source: OrderSource): Promise<AiResult<Interpretation>> {
  const heard = source === 'voice' ? takeAudioInterpretation(text) : null;
  if (heard) return { ok: true, value: heard };
  try {
    return await interpret(text);
  } catch (error) {
    return { ok: false, error: errorText(error) };
  }
}

function notUnderstood(command: Command, heard: string, note: string): CommandOutcome {
  let detail: string;
  if (note) detail = 'La IA no pudo ayudar: ' + note;
  else if (hasAi()) detail = 'Probá decirlo de otra forma.';
  else if (command.kind === 'ask') detail = 'Esa pregunta necesita una IA (conectala en Ajustes › IA y voz).';
  else detail = 'Probá: «recordame mañana a las 9…», «temporizador de 5 min», «anotá comprar pan».';
  return failed('No entendí', heard + detail);
}

/** A failure in Spanish; the bare "NO_AI" code never reaches the user. */
function failureText(error: unknown): string {
  const text = errorText(error);
  return text === 'NO_AI' ? 'No hay ninguna IA conectada.' : aiErrorText(text);
}

/** Offers to keep an order that was not understood as a task. */
function offerAsTask(text: string, outcome: CommandOutcome): void {
  toast({
    say: true,
    key: OFFER_KEY,
    ms: NOTICE_MS,
    title: 'No entendí la orden',
    body: outcome.detail,
    actions: [
      {
        label: 'Guardar como tarea',
        run: () => {
          void execute({ kind: 'task', title: text, due: null, time: '' })
            .catch((error) => failed('No pude', failureText(error)))
            .then((saved) => flashOutcome(saved.word, saved.detail, saved.ok));
        },
      },
    ],
  });
}

/** What is said aloud of an outcome: never the heard text, which the user just said. */
function spokenOutcome(outcome: CommandOutcome, heard: string): string {
  if (outcome.ok) return `${outcome.word}. ${outcome.detail}`;
  const detail = outcome.detail.startsWith(heard) ? outcome.detail.slice(heard.length) : outcome.detail;
  return detail || outcome.word;
}

export async function run(text: string, source: OrderSource): Promise<CommandOutcome> {
  const trimmed = text.trim();
  if (parseInviteLink(trimmed)) {
    openJoin(trimmed);
    return done('Invitación', 'Abrí la invitación para unirte');
  }
  const lists = activeLists(appStore.getState().data).map(({ id, name }) => ({ id, name }));
  // Two orders in one sentence are handed on whole, as an order not understood is.
  let command: Command = holdsTwoOrders(text, { lists }) ? { kind: 'unknown', text: trimmed } : parseCommand(text, { lists });
  const heard = source === 'voice' ? `Escuché: «${trimmed}». ` : '';
  let outcome: CommandOutcome;
  try {
    let note = '';
    if (isQuestion(command)) {
      const local = localAnswer(text);
      if (local) return answer(text, local, 'brisel', source);
      if (hasAi() && appStore.getState().settings.ai.commands) {
        if (source === 'voice') appStore.setState({ voice: 'thinking' });
        flashMood('piensa', THINKING_MOOD_MS);
        appStore.setState({ asking: true, answer: null });
        try {
          const result = await interpretation(text, source);
          if (!result.ok) note = failureText(result.error);
          else if (result.value.kind === 'reply') return answer(text, result.value.text, result.value.provider, source);
          else command = result.value.command;
        } finally {
          appStore.setState({ asking: false });
        }
      }
    }
    outcome = isQuestion(command) ? notUnderstood(command, heard, note) : await execute(command);
  } catch (error) {
    outcome = failed('No pude', heard + failureText(error));
  } finally {
    if (source === 'voice') appStore.setState((s) => (s.voice === 'thinking' ? { voice: 'idle' } : null));
  }
  return finish(outcome, command, trimmed, heard, source);
}

/** Shows the outcome, offers to keep an order not understood, and reads it aloud when asked to. */
function finish(outcome: CommandOutcome, command: Command, trimmed: string, heard: string, source: OrderSource): CommandOutcome {
  // A reached goal's celebration outlives the plain outcome face.
  const mood = appStore.getState().moodFlash;
  const celebration = mood?.mood === 'festeja' ? mood : null;
  appStore.setState({ moodFlash: null });
  flashOutcome(outcome.word, outcome.detail, outcome.ok);
  if (celebration) appStore.setState({ moodFlash: celebration });
  if (!outcome.ok && command.kind === 'unknown' && trimmed.length > 2) offerAsTask(trimmed, outcome);
  if (source === 'voice' && appStore.getState().settings.voice.reply) sayAloud(spokenOutcome(outcome, heard));
  return outcome;
}
