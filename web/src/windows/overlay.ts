// The quick-capture overlay shown over the panel outside the desktop host.
import { createStore } from '../store/createStore';
import type { QuickOpen } from '../views/quick/quickTypes';

export const overlayStore = createStore<{ quick: QuickOpen | null }>({ quick: null });
