// Page "Acerca de Brisel": the version, updates, the set-up again and the maker.
import { openExternal } from '../../../bridge/native';
import { set } from '../../../store/actions';
import { Section } from '../Section';
import { UpdateBox } from '../UpdateBox';
import { makerUrl, useUpdateBox, useVersion } from '../wiring/about';

const openMaker = () => {
  const url = makerUrl();
  if (url) void openExternal(url).catch(() => {});
};

/** "Un producto de Corvanta", or the maker's logo alone under the settings home. */
export function MakerLine({ logoOnly }: { logoOnly?: boolean }) {
  const logo = (
    <button type="button" class="maker-logo" aria-label="Corvanta" onClick={openMaker}>
      {/* The maker's logo pictures are not in this build: its name stands as the mark. */}
      <span class="maker-mark">Corvanta</span>
    </button>
  );
  if (logoOnly) return <div class="maker-line">{logo}</div>;
  return (
    <div class="maker-line">
      <span>
        Un producto de{' '}
        <a href="#" class="link-btn" onClick={(e) => (e.preventDefault(), openMaker())}>
          Corvanta
        </a>
      </span>
      {/* The name stands in for the logo, and the line already says it once. */}
    </div>
  );
}

export function AboutPage() {
  const version = useVersion();
  const update = useUpdateBox();
  return (
    <>
      <div class="about-head">
        <img src="/brisel-icon.png" alt="" width={56} height={56} />
        <strong>Brisel</strong>
        <span class="about-version">Versión {version.current}</span>
        <small>El asistente que vive en tus dispositivos</small>
      </div>
      {update && (
        <Section title="Actualizaciones">
          <UpdateBox {...update} />
        </Section>
      )}
      <Section>
        <button type="button" class="btn" onClick={() => set({ stage: 'setup', setupStep: 0, returning: true, view: null })}>
          Repetir la configuración inicial
        </button>
      </Section>
      <MakerLine />
    </>
  );
}
