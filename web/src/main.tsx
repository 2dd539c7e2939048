performance.mark('brisel:boot');
import './boot.css';
import { render } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { hostPlatform, isDesktopHost, listen } from './bridge/bridge';
import { startPersistence } from './store/persist';
import { watchSeenNews } from './store/seenNews';
import { NATIVE_EVENTS } from './windows/events';
import { windowName } from './windows/windowName';

const w = windowName(location.search);

// Only the main window holds the application state, loads it and saves it.
if (w === 'main') {
  void startPersistence();
  watchSeenNews();
}

// Until the real views land, every window shows its name and the native
// events it has heard, which is enough to see the plumbing work.
function Boot() {
  const [heard, setHeard] = useState<string[]>([]);
  useEffect(() => {
    const offs = NATIVE_EVENTS.map((name) =>
      listen(name, (payload) => setHeard((h) => [...h.slice(-9), `${name}: ${JSON.stringify(payload)}`])),
    );
    return () => offs.forEach((p) => p.then((off) => off()));
  }, []);
  return (
    <main data-window={w} data-host={isDesktopHost ? hostPlatform : 'browser'}>
      <h1>Brisel</h1>
      <p>Ventana: {w}</p>
      <ul>
        {heard.map((line, i) => (
          <li key={i}>{line}</li>
        ))}
      </ul>
    </main>
  );
}

render(<Boot />, document.getElementById('root')!);
