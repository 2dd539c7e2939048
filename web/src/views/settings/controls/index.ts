// The setting controls shared by the settings view and the first set-up.
export { MonitorPicker } from './MonitorPicker';
export { PlaceSwitch } from './PlaceSwitch';
export { PanelModeCards } from './PanelModeCards';
export { ThemeCards } from './ThemeCards';
export { GlassSlider } from './GlassSlider';
export { AutostartSwitch, StartCollapsedSwitch } from './StartupSwitches';
export { ShortcutEditor } from './ShortcutEditor';
