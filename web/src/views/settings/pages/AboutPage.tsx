// Page "Acerca de Brisel": the version, updates, the set-up again and the maker.
import { openExternal } from '../../../bridge/native';
import { set } from '../../../store/actions';
import { Section } from '../Section';
import { UpdateBox } from '../UpdateBox';
import { makerUrl, useUpdateBox, useVersion } from '../wiring/about';

/** The maker's mark, its light or dark picture as the theme asks (the style sheet picks one). */
function MakerMark() {
  return (
    <>
      <img class="maker-mark light" src="/corvanta-light.png" alt="Corvanta" width={132} height={28} />
      <img class="maker-mark dark" src="/corvanta-dark.png" alt="Corvanta" width={132} height={28} />
    </>
  );
}

/**
 * "Un producto de Corvanta" and the maker's logo, or the logo alone under the
 * settings home. Both open the maker's web site; a build without its address
 * shows the name and the logo without a link or button that would do nothing.
 */
export function MakerLine({ logoOnly }: { logoOnly?: boolean }) {
  const url = makerUrl();
  const open = () => void openExternal(url).catch(() => {});
  const logo = url ? (
    <button type="button" class="maker-logo" aria-label="Corvanta" onClick={open}>
      <MakerMark />
    </button>
  ) : (
    <span class="maker-logo">
      <MakerMark />
    </span>
  );
  if (logoOnly) return <div class="maker-line">{logo}</div>;
  return (
    <div class="maker-line">
      <span>
        Un producto de{' '}
        {url ? (
          <a href={url} class="link-btn" onClick={(e) => (e.preventDefault(), open())}>
            Corvanta
          </a>
        ) : (
          'Corvanta'
        )}
      </span>
      {logo}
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
