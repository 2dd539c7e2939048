// Copying a link or a message, with its toast.
import { toast } from '../store/toasts';

export function copyText(text: string, done: string): void {
  const write = navigator.clipboard?.writeText(text);
  if (!write) {
    toast('No se pudo copiar');
    return;
  }
  write.then(
    () => toast(done),
    () => toast('No se pudo copiar'),
  );
}

/** The WhatsApp click-to-chat address: the phone's digits (maybe none) and the text. */
export function whatsappLink(phone: string | undefined, text: string): string {
  return 'https://wa.me/' + (phone ?? '').replace(/\D/g, '') + '?text=' + encodeURIComponent(text);
}

export function mailLink(email: string | undefined, subject: string, body: string): string {
  return 'mailto:' + encodeURIComponent(email ?? '') + '?subject=' + encodeURIComponent(subject) + '&body=' + encodeURIComponent(body);
}
