// Typed wrappers of the desktop tidy-up: the plan, carrying it out, undoing it.
import { call, COMMANDS } from './commands';

export interface Move {
  from: string;
  to: string;
  category: string;
}

export interface OrganizePlan {
  desktop: string;
  moves: Move[];
}

export const organizePreview = () => call(COMMANDS.organizePreview);
/** Answers how many files moved. */
export const organizeApply = (moves: readonly Move[]) => call(COMMANDS.organizeApply, { moves });
/** Puts back the last tidy-up; answers how many files moved back. */
export const organizeUndo = () => call(COMMANDS.organizeUndo);
