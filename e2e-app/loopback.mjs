// An HTTP service on this computer standing in for an outside one; it keeps
// every request it was sent.
import http from 'node:http';

/**
 * Starts the service (on `port`, else on a free one); `answer(entry, response)`
 * answers each request once its body is in. Answers {seen, origin, stop}; each entry of `seen` holds the
 * method, url, authorization header (or null) and body of one request.
 */
export function startLoopbackService(answer, { port = 0 } = {}) {
  const seen = [];
  const server = http.createServer((request, response) => {
    let body = '';
    request.setEncoding('utf8');
    request.on('data', (chunk) => (body += chunk));
    request.on('end', () => {
      const entry = { method: request.method, url: request.url, authorization: request.headers.authorization ?? null, body };
      seen.push(entry);
      answer(entry, response);
    });
  });
  const stop = () => {
    server.closeAllConnections();
    server.close();
  };
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ seen, origin: `http://127.0.0.1:${server.address().port}`, stop }));
  });
}

export function sendJson(response, value, status = 200) {
  response.writeHead(status, { 'content-type': 'application/json' });
  response.end(JSON.stringify(value));
}
