// The modal layer of the main window: a backdrop that closes the open dialog
// on a click, and the dialog of the store's `modal`.
import type { ComponentType } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { closeModal } from './Dialog';

type DialogTable = Record<string, ComponentType<{ m: unknown }>>;
let table: DialogTable | null = null;

function useDialogs(wanted: boolean): DialogTable | null {
  const [loaded, setLoaded] = useState(table);
  useEffect(() => {
    if (!wanted || loaded) return;
    void import('./dialogs').then((mod) => setLoaded((table = mod.DIALOGS as DialogTable)));
  }, [wanted, loaded]);
  return loaded;
}

export function ModalLayer() {
  const modal = useStore(appStore, (s) => s.modal as { type?: string } | null);
  const dialogs = useDialogs(modal != null);
  const Dialog = modal?.type ? dialogs?.[modal.type] : undefined;
  if (!modal || !Dialog) return null;
  return (
    <div class="modal-backdrop" onClick={closeModal}>
      <Dialog m={modal} />
    </div>
  );
}
