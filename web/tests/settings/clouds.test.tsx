// The clouds page: where the data lives, the clouds for linked files and the
// note on iCloud, on every computer.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { expect, it } from 'vitest';
import { isMac } from '../../src/bridge/host';
import { appStore } from '../../src/store/appStore';
import { CloudsPage } from '../../src/views/settings/pages/CloudsPage';
import { withMountPoint } from '../mountPoint';

let host: HTMLElement;
withMountPoint((el) => (host = el));

it.each([true, false])('local use %s: the accounts and the note on iCloud, on a computer that is not a Mac too', (localOnly) => {
  expect(isMac).toBe(false);
  appStore.setState({ localOnly });
  act(() => render(<CloudsPage />, host));
  expect(host.textContent).toContain(localOnly ? 'Tus notas, tareas y listas se guardan solo en este equipo.' : 'en tu cuenta de Google');
  expect(host.textContent).toContain('OneDriveVinculá archivos pegando su enlace de compartir.');
  expect(host.textContent).toContain(
    'Apple no permite conectar iCloud desde otras apps con usuario y contraseña. Para iCloud vas a poder elegir la carpeta de iCloud Drive del equipo.',
  );
});
