// The first set-up: where the panel goes, how it looks, start-up and
// shortcuts, and (for a new user) the first lists. Every control writes its
// setting at once.
import { SUGGESTED, TYPES } from '../../model/constants';
import { appStore } from '../../store/appStore';
import { useStore } from '../../store/createStore';
import type { ListType } from '../../model/types';
import { ListChip } from '../../ui/controls';
import { Icon } from '../../ui/Icon';
import {
  AutostartSwitch,
  GlassSlider,
  MonitorPicker,
  PanelModeCards,
  PlaceSwitch,
  ShortcutEditor,
  StartCollapsedSwitch,
  ThemeCards,
} from '../settings/controls';
import { finishSetup, markedTypes, primaryLabel, stepCount } from './onboarding';

const STEPS = [
  {
    title: '¿Dónde querés a Brisel?',
    text: 'Elegí el monitor, el lado y cómo se comporta el panel. Lo podés cambiar después en Ajustes.',
  },
  { title: 'Elegí cómo se ve', text: 'El tema y cuánto se ve el fondo de pantalla a través del vidrio.' },
  {
    title: 'Inicio y atajos',
    text: 'Brisel puede abrirse solo al prender la computadora y tiene atajos para usarlo sin el mouse.',
  },
  {
    title: 'Creá tus primeras listas',
    text: 'Son sugerencias: marcá las que quieras crear. Después podés agregar, cambiar o borrar listas cuando quieras.',
  },
] as const;

function PlaceStep() {
  const side = useStore(appStore, (s) => s.settings.place === 'side');
  return (
    <>
      <MonitorPicker />
      <div class="setting-block">
        <span class="field-label">Lado de la pantalla</span>
        <PlaceSwitch full />
      </div>
      {side && <PanelModeCards />}
    </>
  );
}

function LookStep() {
  return (
    <>
      <ThemeCards />
      <GlassSlider />
    </>
  );
}

function StartStep() {
  return (
    <>
      <AutostartSwitch desc="Lo podés cambiar después en Ajustes." />
      <StartCollapsedSwitch />
      <ShortcutEditor />
    </>
  );
}

function flipSuggest(type: ListType): void {
  appStore.setState((s) => ({ suggest: { ...s.suggest, [type]: s.suggest[type] !== true } }));
}

function ListsStep() {
  const suggest = useStore(appStore, (s) => s.suggest);
  return (
    <div class="suggest-cards">
      {SUGGESTED.map((type) => {
        const t = TYPES[type];
        const on = suggest[type] === true;
        return (
          <button
            key={type}
            type="button"
            class={on ? 'suggest-card on' : 'suggest-card'}
            aria-pressed={on}
            data-type={type}
            onClick={() => flipSuggest(type)}
          >
            <ListChip color={t.color} icon={t.icon} size={16} />
            <span class="suggest-text">
              <strong>{t.name}</strong>
              <small>{t.desc}</small>
            </span>
            <span class="suggest-mark">{on && <Icon name="check" size={14} />}</span>
          </button>
        );
      })}
    </div>
  );
}

const CONTENT = [PlaceStep, LookStep, StartStep, ListsStep];

export function SetupWizard() {
  const returning = useStore(appStore, (s) => s.returning);
  const stored = useStore(appStore, (s) => s.setupStep);
  const marked = useStore(appStore, (s) => markedTypes(s.suggest));
  const total = stepCount(returning);
  const step = Math.min(Math.max(0, stored), total - 1);
  const go = (n: number) => appStore.setState({ setupStep: n, recording: null });
  const next = () => (step < total - 1 ? go(step + 1) : finishSetup());
  const { title, text } = STEPS[step]!;
  const Content = CONTENT[step]!;
  return (
    <section class="onboard-step setup-wizard" data-step={step}>
      <header class="wizard-head">
        <div class="wizard-dots" aria-hidden="true">
          {Array.from({ length: total }, (_, i) => (
            <span key={i} class={i < step ? 'dot done' : i === step ? 'dot current' : 'dot'} />
          ))}
        </div>
        <span class="wizard-count">
          Paso {step + 1} de {total}
        </span>
      </header>
      <h1 class="onboard-title">{title}</h1>
      <p class="onboard-lead">{text}</p>
      <div class="wizard-body">
        <Content />
      </div>
      <footer class="wizard-foot">
        {step > 0 && (
          <button type="button" class="btn" onClick={() => go(step - 1)}>
            Atrás
          </button>
        )}
        <button type="button" class="btn primary wizard-next" onClick={next}>
          {primaryLabel(step, total, returning, marked)}
        </button>
      </footer>
    </section>
  );
}
