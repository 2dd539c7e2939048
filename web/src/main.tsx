import { render } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { hostPlatform, isDesktopHost, listen } from './bridge/bridge';
import { NATIVE_EVENTS } from './windows/events';
import { windowName } from './windows/windowName';

const w = windowName(location.search);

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
