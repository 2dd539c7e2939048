// What the onboarding steps do: Google or local use on the welcome step,
// carrying on after sign-in, and finishing the set-up.
import { isDesktopHost } from '../../bridge/host';
import { googleConfigured } from '../../google/config';
import { forgetSyncFile, readRemoteData } from '../../google/drive';
import { cancelSignIn, googleSignIn } from '../../google/signIn';
import { now } from '../../lib/clock';
import { SUGGESTED } from '../../model/constants';
import { mergeData } from '../../model/data';
import type { AppData } from '../../model/types';
import { createSuggestedLists, toast } from '../../store/actions';
import { appStore } from '../../store/appStore';
import { activeLists, activeNotes } from '../../store/selectors';
import type { Account, AppState } from '../../store/types';

export const NO_CLIENT_IN_HOST =
  'Falta configurar el cliente de Google de Brisel (ver docs/google-cloud.md). Mientras tanto podés usarlo sin cuenta.';
export const NO_CLIENT_IN_BROWSER =
  'El inicio de sesión con Google funciona en la app instalada. En el navegador podés probar Brisel sin cuenta.';

/** The Google steps onboarding runs after "Continuar con Google". */
export interface SignInFlow {
  signIn(): Promise<Account>;
  cancel(): void;
  forgetSyncFile(): void;
  /** The data of the user's sync file, or null when there is none. */
  readRemoteData(): Promise<AppData | null>;
}

export const signInFlow: SignInFlow = {
  signIn: () => googleSignIn(),
  cancel: cancelSignIn,
  forgetSyncFile,
  readRemoteData,
};

const set = (patch: Partial<AppState>) => appStore.setState(patch);

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

function hasLists(): boolean {
  return activeLists(appStore.getState().data).length > 0;
}

/**
 * Whether the welcome step offers "Continuar con Google": only where the
 * sign-in can work, a desktop host built with a Google client. Elsewhere
 * the button could only answer that it is missing.
 */
export function offersGoogle(inHost: boolean = isDesktopHost): boolean {
  return googleConfigured(inHost);
}

/**
 * Whether the welcome step offers "Usar sin cuenta (solo este equipo)": without
 * a Google client (never configured outside the desktop host) or after an error.
 */
export function offersLocalUse(authError: string | null, inHost: boolean = isDesktopHost): boolean {
  return !offersGoogle(inHost) || authError != null;
}

/** Found data counts when it holds at least one live list or live note. */
export function worthKeeping(data: AppData | null): AppData | null {
  return data && (activeLists(data).length > 0 || activeNotes(data).length > 0) ? data : null;
}

export async function continueWithGoogle(flow: SignInFlow = signInFlow, inHost: boolean = isDesktopHost): Promise<void> {
  set({ authError: null });
  if (!googleConfigured(inHost)) {
    set({ authError: inHost ? NO_CLIENT_IN_HOST : NO_CLIENT_IN_BROWSER });
    return;
  }
  set({ stage: 'auth', authPhase: 'waiting' });
  let account: Account;
  try {
    account = await flow.signIn();
  } catch (error) {
    set({ stage: 'welcome', authPhase: 'idle', authError: messageOf(error) });
    return;
  }
  set({ account, authPhase: 'verifying', localOnly: false });
  flow.forgetSyncFile();
  const found = await flow.readRemoteData().catch(() => null);
  set({ remoteFound: worthKeeping(found), authPhase: 'done' });
}

export function cancelGoogle(flow: SignInFlow = signInFlow): void {
  flow.cancel();
  set({ stage: 'welcome', authPhase: 'idle' });
}

export function startLocalUse(): void {
  set({
    localOnly: true,
    account: { name: '', email: '' },
    stage: 'setup',
    setupStep: 0,
    returning: hasLists(),
    sync: 'local',
    authError: null,
  });
}

/** The found data joins the local data; the local copy wins a tie. */
function takeFound(): void {
  const s = appStore.getState();
  if (s.remoteFound) set({ data: mergeData(s.data, s.remoteFound), dirtyAt: now() });
  set({ remoteFound: null });
}

export function openWithFound(): void {
  takeFound();
  set({ stage: 'app', view: 'today' });
}

export function setUpWithFound(): void {
  takeFound();
  set({ stage: 'setup', setupStep: 0, returning: true });
}

export function startSetup(): void {
  set({ stage: 'setup', setupStep: 0, returning: hasLists() });
}

export function firstName(account: Account | null): string {
  return (account?.name ?? '').split(' ')[0] ?? '';
}

export function stepCount(returning: boolean): number {
  return returning ? 3 : 4;
}

export function markedTypes(suggest: AppState['suggest']): number {
  return SUGGESTED.filter((type) => suggest[type] === true).length;
}

/** The wizard's main button on `step` of `total`. */
export function primaryLabel(step: number, total: number, returning: boolean, marked: number): string {
  if (step < total - 1) return 'Siguiente';
  if (returning) return 'Empezar a usar Brisel';
  if (marked === 0) return 'Empezar sin listas';
  return `Crear ${marked} ${marked === 1 ? 'lista' : 'listas'} y empezar`;
}

export function finishSetup(): void {
  if (!appStore.getState().returning) createSuggestedLists();
  set({ stage: 'app', view: 'today', returning: false, collapsed: false, hidden: false });
  toast({
    title: '¡Listo! Brisel ya está en tu pantalla',
    body: 'Usá el atajo de teclado para mostrarlo u ocultarlo cuando quieras.',
  });
}
