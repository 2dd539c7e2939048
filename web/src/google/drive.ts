// The Drive requests of the sync file in the application-data folder.
import type { AppData } from '../model/types';
import { googleAddresses } from './config';
import { dataOfSyncFile, multipartCreate, SYNC_FILE_NAME, syncFileText } from './syncFile';
import { googleAccessToken } from './tokens';

/** A Drive request answered with a failed status. */
export class DriveError extends Error {
  constructor(
    readonly status: number,
    readonly detail: string,
  ) {
    super('Drive ' + status);
    this.name = 'DriveError';
  }
}

/** Sends `request` with the access token; a 401 renews the token and sends once more. */
export async function driveFetch(url: string, request: RequestInit = {}, retry = true): Promise<Response> {
  const token = await googleAccessToken(!retry);
  const headers = new Headers(request.headers);
  headers.set('Authorization', 'Bearer ' + token);
  const answer = await fetch(url, { ...request, headers });
  if (answer.ok) return answer;
  if (answer.status === 401 && retry) return driveFetch(url, request, false);
  const detail = (await answer.text().catch(() => '')).slice(0, 2000);
  throw new DriveError(answer.status, detail);
}

let fileId: string | null = null;

export function forgetSyncFile(): void {
  fileId = null;
}

/** The newest sync file's id, or null when there is none. */
export async function findSyncFile(): Promise<string | null> {
  const query = new URLSearchParams({
    spaces: 'appDataFolder',
    q: `name = '${SYNC_FILE_NAME}' and trashed = false`,
    fields: 'files(id,modifiedTime)',
    orderBy: 'modifiedTime desc',
  });
  const answer = await driveFetch(`${googleAddresses().api}/drive/v3/files?${query}`);
  const body = (await answer.json()) as { files?: { id?: unknown }[] };
  const id = Array.isArray(body?.files) ? body.files[0]?.id : undefined;
  return typeof id === 'string' && id !== '' ? id : null;
}

/** The known sync file's id, looked up when unknown. */
export async function syncFileId(): Promise<string | null> {
  if (fileId == null) fileId = await findSyncFile();
  return fileId;
}

export async function readSyncFile(id: string): Promise<AppData> {
  const answer = await driveFetch(`${googleAddresses().api}/drive/v3/files/${encodeURIComponent(id)}?alt=media`);
  return dataOfSyncFile(await answer.json());
}

/** Writes the record set: in place when the file is known, else as a new file. */
export async function writeSyncFile(data: AppData, device: string): Promise<void> {
  const text = syncFileText(data, device);
  const api = googleAddresses().api;
  if (fileId != null) {
    await driveFetch(`${api}/upload/drive/v3/files/${encodeURIComponent(fileId)}?uploadType=media`, {
      method: 'PATCH',
      headers: { 'Content-Type': 'application/json' },
      body: text,
    });
    return;
  }
  const { boundary, body } = multipartCreate(text);
  const answer = await driveFetch(`${api}/upload/drive/v3/files?uploadType=multipart&fields=id`, {
    method: 'POST',
    headers: { 'Content-Type': 'multipart/related; boundary=' + boundary },
    body,
  });
  const created = (await answer.json()) as { id?: unknown };
  if (typeof created?.id === 'string') fileId = created.id;
}

/** The Drive copy, looked up afresh; null when there is no sync file. */
export async function readRemoteData(): Promise<AppData | null> {
  forgetSyncFile();
  const id = await syncFileId();
  return id == null ? null : readSyncFile(id);
}
