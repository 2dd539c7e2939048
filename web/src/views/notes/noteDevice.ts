import { winName } from '../../bridge/host';
import type { Device } from '../../model/types';

/** "Mac" or "PC con <the other system>": the platform that last changed a note. */
export function deviceName(device: Device | string): string {
  return device === 'mac' ? 'Mac' : 'PC con ' + winName;
}

export function deviceIcon(device: Device | string): string {
  return device === 'mac' ? 'laptop' : 'monitor';
}
