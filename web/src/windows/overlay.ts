// The quick-capture overlay shown over the panel outside the desktop host.
import { createStore } from '../store/createStore';
import type { QuickOpen } from './quickCapture';

export const overlayStore = createStore<{ quick: QuickOpen | null }>({ quick: null });
