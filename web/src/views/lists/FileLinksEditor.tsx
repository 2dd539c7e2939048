// The "Archivos vinculados" section of items and notes.
import { useState } from 'preact/hooks';
import type { FileLink } from '../../model/types';
import { Icon } from '../../ui/Icon';
import { openLink } from '../../ui/externalLinks';
import { ProviderMark } from '../../ui/ProviderMark';
import { makeFileLink, providerLabel } from './fileLinks';

export interface FileLinksEditorProps {
  files: readonly FileLink[];
  onChange: (files: FileLink[]) => void;
}

export function FileLinksEditor({ files, onChange }: FileLinksEditorProps) {
  const [form, setForm] = useState<{ url: string; name: string } | null>(null);
  const submit = () => {
    const link = form && makeFileLink(form.url, form.name);
    if (!link) return;
    onChange([...files, link]);
    setForm(null);
  };
  return (
    <div class="file-links">
      {files.map((f, i) => {
        const label = providerLabel(f);
        return (
          <div key={i + f.url} class="file-link">
            <button type="button" class="file-open" title={f.url} onClick={() => openLink(f.url)}>
              <ProviderMark provider={f.provider} size={16} />
              <span class="file-name">{f.name || 'Archivo'}</span>
              <small>{label}</small>
            </button>
            <button
              type="button"
              class="icon-btn small"
              aria-label={`Quitar ${f.name || 'Archivo'}`}
              title={`Quitar ${f.name || 'Archivo'}`}
              onClick={() => onChange(files.filter((_, j) => j !== i))}
            >
              <Icon name="x" size={14} />
            </button>
          </div>
        );
      })}
      {form ? (
        <form
          class="file-form"
          onSubmit={(e) => {
            e.preventDefault();
            submit();
          }}
        >
          <input
            value={form.url}
            placeholder="Pegá el enlace del archivo (Drive, OneDrive, Dropbox, iCloud)"
            aria-label="Enlace del archivo"
            maxLength={2000}
            autoFocus
            onInput={(e) => setForm({ ...form, url: e.currentTarget.value })}
          />
          <input
            value={form.name}
            placeholder="Nombre (opcional)"
            aria-label="Nombre (opcional)"
            maxLength={200}
            onInput={(e) => setForm({ ...form, name: e.currentTarget.value })}
          />
          <div class="file-form-actions">
            <button type="submit" class="btn primary small" disabled={!form.url.trim()}>
              Vincular
            </button>
            <button type="button" class="btn small" onClick={() => setForm(null)}>
              Cancelar
            </button>
          </div>
        </form>
      ) : (
        <button type="button" class="btn small" onClick={() => setForm({ url: '', name: '' })}>
          <Icon name="paperclip" size={14} />
          Vincular archivo
        </button>
      )}
    </div>
  );
}
