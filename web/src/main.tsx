performance.mark('brisel:boot');
import './styles/index.css';
import { hasGoogleSession } from './google/tokens';
import { startPersistence } from './store/persist';
import { watchSeenNews } from './store/seenNews';
import { boot } from './windows/boot';
import { windowName } from './windows/windowName';

const w = windowName(location.search);

// Only the main window holds the application state, loads it and saves it.
if (w === 'main') {
  void startPersistence(() => hasGoogleSession());
  watchSeenNews();
}

boot(w, new URLSearchParams(location.search).has('w'), document.getElementById('root')!);
