// Page "Avisos": which notices come, and the quiet hours.
import { setSettings } from '../../../store/actions';
import { appStore } from '../../../store/appStore';
import { useStore } from '../../../store/createStore';
import type { NotifSettings, QuietSettings } from '../../../store/types';
import { SettingRow, Switch } from '../../../ui/controls';
import { TimeField } from '../../../ui/TimeField';
import { Section } from '../Section';

const SWITCHES: readonly [keyof NotifSettings, string, string?][] = [
  ['rem', 'Recordatorios', 'Aviso a la hora que elegiste en cada recordatorio o tarea.'],
  ['meet', 'Reuniones', '10 minutos antes, con botón para unirte.'],
  ['digest', 'Resumen del día', 'A las 8:30, lo que tenés para hoy.'],
  ['week', 'Resumen de la semana', 'Los lunes a las 8:30: lo que quedó pendiente, lo que vence en la semana y cómo vienen tus hábitos.'],
  ['sound', 'Sonido'],
];

const DAYS = [
  ['L', 'Lunes'],
  ['M', 'Martes'],
  ['M', 'Miércoles'],
  ['J', 'Jueves'],
  ['V', 'Viernes'],
  ['S', 'Sábado'],
  ['D', 'Domingo'],
] as const;

/** The quiet days with `day` added or removed, in ascending order. */
export function flipDay(days: readonly number[], day: number): number[] {
  const set = new Set(days);
  if (set.has(day)) set.delete(day);
  else set.add(day);
  return [...set].sort((a, b) => a - b);
}

function setQuiet(patch: Partial<QuietSettings>): void {
  setSettings({ quiet: { ...appStore.getState().settings.quiet, ...patch } });
}

export function NotifPage() {
  const notif = useStore(appStore, (s) => s.settings.notif);
  const quiet = useStore(appStore, (s) => s.settings.quiet);
  const off = !quiet.on;
  return (
    <>
      <Section
        title="Avisos"
        foot="Brisel te lo dice en su globo, aunque esté oculto. Todo queda también en la campanita y en Ajustes › Historial, por si se cierra sin querer."
      >
        {SWITCHES.map(([key, title, desc]) => (
          <SettingRow key={key} title={title} desc={desc}>
            <Switch on={notif[key]} label={title} onChange={(v) => setSettings({ notif: { ...appStore.getState().settings.notif, [key]: v } })} />
          </SettingRow>
        ))}
      </Section>
      <Section
        title="No molestar"
        foot="También desde la campanita (por una hora, tres horas o hasta mañana) o pidiéndoselo a Brisel: «no me molestes por una hora». Al terminar, te dice cuántos avisos te guardó."
      >
        <SettingRow title="Todos los días, en este horario" desc="Los avisos no suenan ni aparecen en el globo. Te esperan en la campanita.">
          <Switch on={quiet.on} label="Todos los días, en este horario" onChange={(v) => setQuiet({ on: v })} />
        </SettingRow>
        <div class="quiet-times">
          De{' '}
          <TimeField label="Desde" value={quiet.from} required disabled={off} onChange={(from) => setQuiet({ from })} />{' '}
          a <TimeField label="Hasta" value={quiet.to} required disabled={off} onChange={(to) => setQuiet({ to })} />
        </div>
        <div class="quiet-days" role="group" aria-label="Días">
          {DAYS.map(([letter, name], day) => {
            const on = quiet.days.includes(day);
            return (
              <button
                key={day}
                type="button"
                class={on ? 'day-btn on' : 'day-btn'}
                aria-label={name}
                aria-pressed={on}
                disabled={off}
                onClick={() => setQuiet({ days: flipDay(appStore.getState().settings.quiet.days, day) })}
              >
                {letter}
              </button>
            );
          })}
        </div>
        <SettingRow title="Mientras estás en un bloque de enfoque" desc="Lo del enfoque sí te avisa: cuando termina el bloque y el descanso.">
          <Switch on={quiet.focus} label="Mientras estás en un bloque de enfoque" onChange={(v) => setQuiet({ focus: v })} />
        </SettingRow>
      </Section>
    </>
  );
}
