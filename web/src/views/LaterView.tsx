// A view whose content is not in this version yet: its header and an honest note.
import { closeDetail } from '../store/actions';
import { DetailHeader } from '../ui/DetailHeader';
import { EmptyState } from '../ui/EmptyState';

export function LaterView({ title, icon }: { title: string; icon: string }) {
  return (
    <div class="detail-view">
      <DetailHeader title={title} onClose={closeDetail} />
      <EmptyState icon={icon} color="gris" title={title} text="Esta parte de Brisel todavía no está disponible en esta versión." />
    </div>
  );
}
