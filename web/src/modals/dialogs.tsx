// Every modal dialog by the `type` of the store's `modal`; loaded when the first one opens.
import type { ComponentType } from 'preact';
import { ExportDialog, ImportDialog } from './BackupDialogs';
import { DeleteListDialog, SaveTemplateDialog } from './SmallDialogs';
import { ListEditor } from './ListEditor';
import { LogoutDialog } from './LogoutDialog';
import { NewTagDialog } from './NewTagDialog';
import { EmailDialog, OrganizeDialog } from './TaskDialogs';
import { JoinDialog } from './JoinDialog';
import { ShareDialog } from './ShareDialog';
import { SharePicker } from './SharePicker';

// eslint-disable-next-line @typescript-eslint/no-explicit-any
export const DIALOGS: Record<string, ComponentType<{ m: any }>> = {
  list: ListEditor,
  delList: DeleteListDialog,
  newTag: NewTagDialog,
  saveTpl: SaveTemplateDialog,
  organize: OrganizeDialog,
  email: EmailDialog,
  logout: LogoutDialog,
  export: ExportDialog,
  import: ImportDialog,
  share: ShareDialog,
  sharePick: SharePicker,
  join: JoinDialog,
};
