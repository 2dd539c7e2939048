// The Spanish notices for a listening that went wrong.
import { aiErrorText } from '../ai/errorText';
import { isMac, winName } from '../bridge/host';
import { openSettingsTab } from '../notify/panel';
import { toast } from '../store/toasts';
import { appStore } from '../store/appStore';
import type { ToastAction } from '../store/types';
import { communicationsMic, micInUse, openSystemSettings } from './devices';
import { effectiveEngine } from './engine';

export interface VoiceNotice {
  title: string;
  body: string;
  actions: ToastAction[];
}

function openVoiceSettings(): void {
  openSettingsTab('ai');
  appStore.setState({ collapsed: false });
}

const settingsAction = (target: Parameters<typeof openSystemSettings>[0]): ToastAction => ({
  label: 'Abrir configuración',
  run: () => openSystemSettings(target),
});

/** What the notice for an error says, by the first row of the table that matches. */
export function voiceNotice(error: string): VoiceNotice {
  if (error.includes('SPEECH_PRIVACY'))
    return {
      title: `Falta activar la voz en ${winName}`,
      body: 'Activá «Reconocimiento de voz en línea» y volvé a probar.',
      actions: [settingsAction('speech')],
    };
  if (error.includes('MIC'))
    return {
      title: 'Brisel no puede usar el micrófono',
      body: isMac
        ? 'Permitilo en Ajustes del Sistema › Privacidad y seguridad › Micrófono.'
        : 'Permitilo en Configuración › Privacidad › Micrófono.',
      actions: [settingsAction('mic')],
    };
  if (error.includes('VOSK_MISSING') || error.includes('NO_VOICE'))
    return {
      title: 'Falta activar la voz de Brisel',
      body: 'Descargá el reconocedor de voz de Brisel (una sola vez, unos 55 MB): funciona sin internet. También podés conectar Gemini o ChatGPT.',
      actions: [{ label: 'Ir a Ajustes de voz', run: openVoiceSettings }],
    };
  if (error.includes('EMPTY')) {
    const engine = effectiveEngine();
    if (engine === 'system') {
      const comms = communicationsMic();
      return {
        title: `${winName} no reconoció lo que dijiste`,
        body: comms
          ? `${winName} puede estar escuchando por «${comms}», su micrófono de comunicaciones. Elegí el tuyo como «dispositivo de comunicaciones predeterminado», o conectá Gemini (gratis) para la voz.`
          : 'Revisá que el idioma de voz sea español. Con Gemini (gratis) o ChatGPT conectados, Brisel entiende la voz mucho mejor.',
        actions: [
          { label: 'Dispositivos de grabación', run: () => openSystemSettings('recording') },
          { label: 'Conectar una IA', run: openVoiceSettings },
        ],
      };
    }
    return {
      title: 'No escuché nada',
      body: 'Escuché por ' + micInUse(engine).name + '. Hablá apenas aparezca «Te escucho…».',
      actions: [],
    };
  }
  return {
    title: 'No te pude entender',
    body: aiErrorText(error) || 'Probá de nuevo, más cerca del micrófono.',
    actions: [],
  };
}

// Every press of the microphone that fails the same way would stack one more
// card: the newest voice notice takes the place of the one before.
const VOICE_NOTICE_KEY = 'voice-error';

export function voiceErrorToast(error: string): void {
  appStore.setState({ voice: 'idle', moodFlash: null });
  const notice = voiceNotice(error);
  toast({
    key: VOICE_NOTICE_KEY,
    title: notice.title,
    body: notice.body,
    ...(notice.actions.length ? { actions: notice.actions } : {}),
  });
}
