import { appStore } from '../store/appStore';
import { useStore } from '../store/createStore';
import { initials } from '../ui/initials';

export function Avatar({ size = 30 }: { size?: number }) {
  const account = useStore(appStore, (s) => s.account);
  const style = { width: size + 'px', height: size + 'px' };
  if (account?.picture) {
    return <img class="avatar" style={style} src={account.picture} alt="" referrerpolicy="no-referrer" />;
  }
  return (
    <span class="avatar" style={style}>
      {initials(account?.name)}
    </span>
  );
}
