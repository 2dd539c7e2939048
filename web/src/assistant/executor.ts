// Carries out one parsed order on the store and the native side.
import { openApp } from './apps';
import type { Command } from './command';
import { executeHabit, executeNote, executeReminder, executeTask, textOf } from './executeItems';
import { executeEmail, executeSearch, executeView } from './executeOpen';
import { executeFocus, executeFocusStop, executeQuiet, executeTimer } from './executeTime';
import { shareCommand } from './executeShare';
import { previewOrganize } from './organize';
import { failed, type CommandOutcome } from './outcome';

/** A failure thrown by a native command reaches the caller. */
export async function execute(command: Command): Promise<CommandOutcome> {
  switch (command.kind) {
    case 'task':
      return executeTask(command);
    case 'reminder':
      return executeReminder(command);
    case 'note':
      return executeNote(command);
    case 'timer':
      return executeTimer(command);
    case 'focus':
      return executeFocus(command);
    case 'focusStop':
      return executeFocusStop();
    case 'quiet':
      return executeQuiet(command);
    case 'habit':
      return executeHabit(command);
    case 'view':
      return executeView(command);
    case 'app': {
      const name = textOf(command.name);
      return name ? openApp(name) : failed('No entendí', '');
    }
    case 'organize':
      return previewOrganize();
    case 'search':
      return executeSearch(command);
    case 'share':
      return shareCommand(command);
    case 'email':
      return executeEmail(command);
    default:
      // ask, unknown, and any kind an AI answer made up.
      return failed('No entendí', '');
  }
}
