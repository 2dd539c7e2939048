// The desktop tidy-up, page side: show the plan, carry it out, offer to undo it.
import { isDesktopHost } from '../bridge/host';
import { organizeApply, organizePreview, organizeUndo, type Move, type OrganizePlan } from '../bridge/organize';
import { toast } from '../store/toasts';
import { appStore } from '../store/appStore';
import { errorText } from '../ai/errorText';
import { flashOutcome } from './bubble';
import { done, failed, type CommandOutcome } from './outcome';

export type { Move, OrganizePlan };

function isMove(value: unknown): value is Move {
  if (typeof value !== 'object' || value === null) return false;
  const m = value as Record<string, unknown>;
  return typeof m.from === 'string' && typeof m.to === 'string' && typeof m.category === 'string';
}

function readPlan(value: unknown): OrganizePlan {
  const plan = (typeof value === 'object' && value !== null ? value : {}) as Record<string, unknown>;
  return {
    desktop: typeof plan.desktop === 'string' ? plan.desktop : '',
    moves: Array.isArray(plan.moves) ? plan.moves.filter(isMove) : [],
  };
}

function movedCount(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? Math.max(0, Math.round(value)) : 0;
}

export async function previewOrganize(): Promise<CommandOutcome> {
  if (!isDesktopHost) return failed('No pude', 'Ordenar el escritorio funciona en la app instalada.');
  const plan = readPlan(await organizePreview());
  const count = plan.moves.length;
  if (!count) return done('Ya está', 'No hay archivos sueltos en el escritorio.');
  appStore.setState({ modal: { type: 'organize', desktop: plan.desktop, moves: plan.moves }, hidden: false, quiet: false });
  return done('Mirá', (count === 1 ? 'Hay un archivo' : `Hay ${count} archivos`) + ' para ordenar: revisá y confirmá.');
}

async function undoOrganize(): Promise<void> {
  try {
    const count = movedCount(await organizeUndo());
    toast({
      title: 'Listo, volvió todo a su lugar',
      body: (count === 1 ? 'Un archivo volvió' : `${count} archivos volvieron`) + ' al escritorio.',
    });
  } catch (error) {
    toast({ title: 'No pude deshacer', body: errorText(error) });
  }
}

/** Carries out the moves the organiser dialog confirmed. A native failure reaches the caller. */
export async function applyOrganize(moves: readonly Move[]): Promise<void> {
  const count = movedCount(await organizeApply(moves));
  appStore.setState((s) => ((s.modal as { type?: string } | null)?.type === 'organize' ? { modal: null } : null));
  flashOutcome('Ordenado', (count === 1 ? 'Un archivo' : `${count} archivos`) + ' en carpetas por tipo', true);
  toast({
    title: 'Escritorio ordenado',
    body: (count === 1 ? 'Se movió un archivo' : `Se movieron ${count} archivos`) + ' a carpetas por tipo. No se borró nada.',
    actions: [{ label: 'Deshacer', run: () => void undoOrganize() }],
  });
}
