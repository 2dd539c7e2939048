// Backup export and import, the Markdown export: what the settings' data tab calls.
export { applyImport, importSummary } from './apply';
export { buildBackup, portableSettings } from './build';
export { backupFileName, markdownFileName, MONTH_ABBR } from './fileName';
export { downloadFile, openExport, pickImportFile } from './files';
export { exportMarkdown, markdownText } from './markdown';
export { mergeImport } from './merge';
export { MAX_BACKUP_BYTES, parseBackup, type BackupCopy } from './parse';
export { BACKUP_PARTS, partSummary, type BackupPart } from './parts';
export { deleteTemplate, restoreTemplate, saveTemplate, userTemplates, findTemplate, applyTemplate } from '../templates/templates';
