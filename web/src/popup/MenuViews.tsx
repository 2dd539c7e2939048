// The add and account menus: the same entries in the panel and in the popup
// window; every choice goes out through `onPick` with the entry's key.
import { Icon } from '../ui/Icon';
import { KeyCaps } from '../ui/KeyCaps';
import type { AccountCard } from './types';

export type MenuPick = (key: string) => void;

export function MenuEntry({ icon, label, danger, onPick, children }: { icon: string; label: string; danger?: boolean; onPick: () => void; children?: preact.ComponentChildren }) {
  return (
    <button type="button" role="menuitem" class={'menu-entry' + (danger ? ' danger' : '')} onClick={onPick}>
      <Icon name={icon} size={15} />
      <span>{label}</span>
      {children}
    </button>
  );
}

export function AddMenu({ quick, onPick }: { quick: string; onPick: MenuPick }) {
  return (
    <div class="menu-list" role="menu" aria-label="Crear">
      <MenuEntry icon="fileText" label="Nueva nota" onPick={() => onPick('note')} />
      <MenuEntry icon="listTodo" label="Nueva tarea" onPick={() => onPick('task')} />
      <MenuEntry icon="layers" label="Nueva lista" onPick={() => onPick('list')} />
      <MenuEntry icon="zap" label="Captura rápida" onPick={() => onPick('quick')}>
        {quick && <KeyCaps shortcut={quick} />}
      </MenuEntry>
    </div>
  );
}

export function AccountMenu({ account: a, onPick }: { account: AccountCard; onPick: MenuPick }) {
  return (
    <div class="menu-list" role="menu" aria-label="Cuenta">
      <div class="account-head">
        {a.picture ? <img class="avatar" src={a.picture} alt="" referrerpolicy="no-referrer" /> : <span class="avatar">{a.initials}</span>}
        <div class="account-text">
          <strong>{a.name}</strong>
          {a.email && <small>{a.email}</small>}
          <small>
            <span class={'sync-dot ' + a.sync} /> {a.syncLabel}
          </small>
        </div>
      </div>
      <MenuEntry icon="users" label="Cuenta y equipos" onPick={() => onPick('account')} />
      {!a.localOnly && (
        <>
          {a.fixLabel ? <MenuEntry icon="zap" label={a.fixLabel} onPick={() => onPick('fix')} /> : <MenuEntry icon="repeat" label="Sincronizar ahora" onPick={() => onPick('sync')} />}
          <MenuEntry icon="clock" label={a.sync === 'paused' ? 'Reanudar sincronización' : 'Pausar sincronización'} onPick={() => onPick('pause')} />
        </>
      )}
      <MenuEntry icon="home" label={a.localOnly ? 'Volver a la bienvenida' : 'Cerrar sesión'} danger={!a.localOnly} onPick={() => onPick('logout')} />
    </div>
  );
}
