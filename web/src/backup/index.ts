// Backup export and import, the Markdown export: what the settings' data tab calls.
export { openExport, pickImportFile } from './files';
export { exportMarkdown } from './markdown';
