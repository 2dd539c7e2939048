// The "system browser" of the sign-in tests: opens the address it is given
// and follows the redirects, as a browser whose user consents at once would.
const [url] = process.argv.slice(2);
try {
  const answer = await fetch(url, { redirect: 'follow' });
  await answer.text();
} catch (error) {
  process.stderr.write(`fake-browser: ${error}\n`);
  process.exitCode = 1;
}
