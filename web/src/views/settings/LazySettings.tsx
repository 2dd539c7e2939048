// The settings load when first opened, not with the first paint.
import type { ComponentType } from 'preact';
import { useEffect, useState } from 'preact/hooks';

let loaded: ComponentType | null = null;

export function LazySettings() {
  const [View, setView] = useState<ComponentType | null>(() => loaded);
  useEffect(() => {
    if (View) return;
    let live = true;
    void import('./SettingsView').then((mod) => {
      loaded = mod.SettingsView;
      if (live) setView(() => mod.SettingsView);
    });
    return () => {
      live = false;
    };
  }, []);
  return View ? <View /> : null;
}
