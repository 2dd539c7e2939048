// A fake Google on 127.0.0.1 for tests: the consent page (which redirects at
// once with a code), the token and revocation endpoints (PKCE checked), and
// the Drive calls of the sync file in the application-data folder. One fake
// account; a Drive request must carry a token this fake handed out.
import { createHash } from 'node:crypto';
import http from 'node:http';

const b64url = (buffer) => buffer.toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');

export function idToken(claims) {
  return ['{"alg":"none"}', JSON.stringify(claims), ''].map((part) => (part ? b64url(Buffer.from(part)) : 'sig')).join('.');
}

/**
 * Starts the fake. Answers {origin, files, seen, script, stop, ...}: `files`
 * maps Drive ids to {name, parents, text}; `seen` lists every request
 * {method, path, query, authorization, contentType, body}; `script` is a
 * queue of answers for the next Drive requests ({status, body} or "drop").
 */
export async function startFakeGoogle(options = {}) {
  const account = options.account ?? { sub: '1', email: 'ana@example.com', name: 'Ana Pérez' };
  const scope = options.scope ?? 'openid email profile https://www.googleapis.com/auth/drive.appdata';
  const fake = {
    files: new Map(),
    seen: [],
    script: [],
    grants: new Map(), // code -> challenge
    refreshTokens: new Set(),
    accessTokens: new Set(),
    revoked: [],
    problems: [],
    issued: 0,
  };
  const issueAccess = () => {
    const token = `ya29.fake-${++fake.issued}`;
    fake.accessTokens.add(token);
    return token;
  };
  fake.issueAccess = issueAccess;
  const json = (response, status, value) => {
    response.writeHead(status, { 'content-type': 'application/json' });
    response.end(JSON.stringify(value));
  };
  const problem = (text) => fake.problems.push(text);

  const token = (form, response) => {
    if (form.get('grant_type') === 'authorization_code') {
      const challenge = fake.grants.get(form.get('code'));
      fake.grants.delete(form.get('code'));
      const verifier = form.get('code_verifier') ?? '';
      if (!challenge || b64url(createHash('sha256').update(verifier).digest()) !== challenge) {
        return json(response, 400, { error: 'invalid_grant' });
      }
      const refresh = `1//refresh-${fake.refreshTokens.size + 1}`;
      fake.refreshTokens.add(refresh);
      return json(response, 200, { access_token: issueAccess(), expires_in: 3599, refresh_token: refresh, scope, id_token: idToken(account), token_type: 'Bearer' });
    }
    if (form.get('grant_type') === 'refresh_token') {
      if (!fake.refreshTokens.has(form.get('refresh_token'))) return json(response, 400, { error: 'invalid_grant' });
      return json(response, 200, { access_token: issueAccess(), expires_in: 3599, scope, token_type: 'Bearer' });
    }
    json(response, 400, { error: 'unsupported_grant_type' });
  };

  const drive = (entry, url, response) => {
    const next = fake.script.shift();
    if (next === 'drop') return response.socket.destroy();
    if (next) return json(response, next.status, next.body ?? { error: { code: next.status } });
    const bearer = /^Bearer (.+)$/.exec(entry.authorization ?? '')?.[1];
    if (!bearer || !fake.accessTokens.has(bearer)) return json(response, 401, { error: { code: 401, status: 'UNAUTHENTICATED' } });
    const path = url.pathname;
    if (entry.method === 'GET' && path === '/drive/v3/files') {
      if (url.searchParams.get('spaces') !== 'appDataFolder') problem('find without spaces=appDataFolder');
      const files = [...fake.files].filter(([, f]) => f.parents.includes('appDataFolder'));
      return json(response, 200, { files: files.reverse().map(([id]) => ({ id, modifiedTime: '2026-01-01T00:00:00Z' })) });
    }
    const read = /^\/drive\/v3\/files\/([^/]+)$/.exec(path);
    if (entry.method === 'GET' && read && url.searchParams.get('alt') === 'media') {
      const file = fake.files.get(read[1]);
      if (!file) return json(response, 404, { error: { code: 404 } });
      response.writeHead(200, { 'content-type': 'application/json' });
      return response.end(file.text);
    }
    const update = /^\/upload\/drive\/v3\/files\/([^/]+)$/.exec(path);
    if (entry.method === 'PATCH' && update && url.searchParams.get('uploadType') === 'media') {
      const file = fake.files.get(update[1]);
      if (!file) return json(response, 404, { error: { code: 404 } });
      file.text = entry.body;
      return json(response, 200, { id: update[1] });
    }
    if (entry.method === 'POST' && path === '/upload/drive/v3/files' && url.searchParams.get('uploadType') === 'multipart') {
      const boundary = /^multipart\/related; boundary=(.+)$/.exec(entry.contentType ?? '')?.[1];
      const parts = boundary ? entry.body.split(`--${boundary}`) : [];
      // "", metadata part, content part, "--"
      if (!boundary || parts.length !== 4 || parts[3] !== '--' || parts[0] !== '') {
        problem('multipart body with ' + parts.length + ' parts');
        return json(response, 400, { error: { code: 400 } });
      }
      const split = (part) => {
        const at = part.indexOf('\r\n\r\n');
        return { head: part.slice(2, at), body: part.slice(at + 4, -2) };
      };
      const meta = split(parts[1]);
      const content = split(parts[2]);
      if (meta.head !== 'Content-Type: application/json; charset=UTF-8' || content.head !== 'Content-Type: application/json') {
        problem('multipart heads ' + JSON.stringify([meta.head, content.head]));
      }
      const metadata = JSON.parse(meta.body);
      const id = `file-${fake.files.size + 1}`;
      fake.files.set(id, { name: metadata.name, parents: metadata.parents ?? [], mimeType: metadata.mimeType, text: content.body });
      return json(response, 200, { id });
    }
    json(response, 404, { error: { code: 404 } });
  };

  const server = http.createServer((request, response) => {
    let body = '';
    request.setEncoding('utf8');
    request.on('data', (chunk) => (body += chunk));
    request.on('end', () => {
      response.setHeader('access-control-allow-origin', '*');
      if (request.method === 'OPTIONS') {
        response.writeHead(204, {
          'access-control-allow-methods': 'GET, POST, PATCH',
          'access-control-allow-headers': 'authorization, content-type',
        });
        return response.end();
      }
      const url = new URL(request.url, 'http://127.0.0.1');
      const entry = {
        method: request.method,
        path: url.pathname,
        query: url.searchParams,
        authorization: request.headers.authorization ?? null,
        contentType: request.headers['content-type'] ?? null,
        body,
      };
      fake.seen.push(entry);
      if (url.pathname === '/o/oauth2/v2/auth') {
        const code = `4/code-${fake.grants.size + 1}-${Date.now()}`;
        fake.grants.set(code, url.searchParams.get('code_challenge'));
        const back = new URL(url.searchParams.get('redirect_uri'));
        back.searchParams.set('code', code);
        back.searchParams.set('state', url.searchParams.get('state'));
        response.writeHead(302, { location: back.toString() });
        return response.end();
      }
      const form = new URLSearchParams(body);
      if (request.method === 'POST' && url.pathname === '/token') return token(form, response);
      if (request.method === 'POST' && url.pathname === '/revoke') {
        fake.revoked.push(form.get('token'));
        fake.refreshTokens.delete(form.get('token'));
        response.writeHead(200);
        return response.end();
      }
      drive(entry, url, response);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  fake.origin = `http://127.0.0.1:${server.address().port}`;
  fake.driveRequests = () => fake.seen.filter((e) => e.path.startsWith('/drive/') || e.path.startsWith('/upload/'));
  fake.syncFile = () => {
    const file = [...fake.files.values()].find((f) => f.name === 'brisel-data.json');
    return file ? JSON.parse(file.text) : null;
  };
  fake.stop = () => {
    server.closeAllConnections();
    server.close();
  };
  return fake;
}
