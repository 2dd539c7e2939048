// Opening an installed application by a spoken or typed name.
import { hasAi, routeCompletion } from '../ai';
import { launchApp, listApps, type InstalledApp } from '../bridge/apps';
import { isDesktopHost } from '../bridge/host';
import { normalize } from '../lang';
import { appSimilarity, appTarget, nameScore } from './appMatch';
import { done, failed, type CommandOutcome } from './outcome';

const SOUND_MIN = 0.66;
const SOUND_LEAD = 0.15;
const SUGGEST_MIN = 0.3;

const CHOOSER_SYSTEM =
  'Elegís qué app quiere abrir el usuario. Lo que dijo viene del reconocimiento de voz y puede estar mal escuchado ' +
  '(por ejemplo «tiffany» por «Spotify»). Respondé SOLO con el nombre exacto de una app de la lista, o NINGUNA.';

function installedApps(value: unknown): InstalledApp[] {
  if (!Array.isArray(value)) return [];
  return value.filter(
    (a): a is InstalledApp => typeof a === 'object' && a !== null && typeof a.name === 'string' && typeof a.id === 'string',
  );
}

function bestByName(target: string, apps: readonly InstalledApp[]): InstalledApp | null {
  let best: InstalledApp | null = null;
  let bestScore = 0;
  for (const app of apps) {
    const score = nameScore(target, app.name);
    if (score > bestScore) [best, bestScore] = [app, score];
  }
  return best;
}

function bySound(target: string, apps: readonly InstalledApp[]): { app: InstalledApp; score: number }[] {
  return apps
    .map((app) => ({ app, score: appSimilarity(target, app.name) }))
    .sort((a, b) => b.score - a.score);
}

/** The connected AI's pick among the installed apps; none on any failure. */
async function askAiForApp(name: string, apps: readonly InstalledApp[]): Promise<InstalledApp | null> {
  const prompt = `Dijo: «${name}»\nApps instaladas:\n${apps.map((a) => a.name).join('\n')}`;
  try {
    const answer = await routeCompletion('interpret', CHOOSER_SYSTEM, prompt, { max: 40 });
    if (!answer.ok) return null;
    const picked = normalize(
      answer.value.text
        .trim()
        .replace(/^["«']/, '')
        .replace(/["»'.]$/, ''),
    );
    return apps.find((a) => normalize(a.name) === picked) ?? null;
  } catch {
    return null;
  }
}

async function launch(app: InstalledApp): Promise<CommandOutcome> {
  await launchApp(app.id);
  return done('Abriendo', app.name);
}

export async function openApp(name: string): Promise<CommandOutcome> {
  if (!isDesktopHost) return failed('No pude', 'Abrir apps funciona en la app instalada.');
  const apps = installedApps(await listApps());
  const target = appTarget(name);

  const named = bestByName(target, apps);
  if (named) return launch(named);

  const sounds = bySound(target, apps);
  const [first, second] = sounds;
  if (first && first.score >= SOUND_MIN && first.score - (second?.score ?? 0) >= SOUND_LEAD) return launch(first.app);

  if (hasAi()) {
    const picked = await askAiForApp(name, apps);
    if (picked) return launch(picked);
  }

  const close = sounds.filter((s) => s.score >= SUGGEST_MIN).slice(0, 3).map((s) => s.app.name);
  return failed(
    'No la encontré',
    close.length
      ? `No encontré «${name}». ¿Era ${close.join(', ')}? Decilo de nuevo o escribilo.`
      : `No encontré una app llamada «${name}».`,
  );
}
