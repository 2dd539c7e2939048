// The frame every modal dialog shares: a title, its body and a row of buttons.
import type { ComponentChildren } from 'preact';
import { appStore } from '../store/appStore';

export const closeModal = () => appStore.setState({ modal: null });

export function Dialog({ title, kind, children, foot }: { title: string; kind: string; children: ComponentChildren; foot: ComponentChildren }) {
  return (
    <div class={'modal modal-' + kind} role="dialog" aria-modal="true" aria-label={title} onClick={(e) => e.stopPropagation()}>
      <h2 class="modal-title">{title}</h2>
      <div class="modal-body">{children}</div>
      <div class="modal-foot">{foot}</div>
    </div>
  );
}

export function CancelButton({ label = 'Cancelar' }: { label?: string }) {
  return (
    <button type="button" class="btn" onClick={closeModal}>
      {label}
    </button>
  );
}
