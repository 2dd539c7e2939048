import { EmptyState } from '../ui/EmptyState';

export function QuickWindow() {
  return (
    <div class="window-root quick-window" data-view="quick">
      <EmptyState icon="zap" title="Captura rápida" text="Esta parte de Brisel todavía no está disponible en esta versión." />
    </div>
  );
}
