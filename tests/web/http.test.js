// The browser's HTTP client under the game's promotion feed: only a 2xx answer
// the page may read is taken, an answer past the cap is refused, and the game
// plays on whatever the server does.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const http = require('http');
const { launch, openPage, gameUrl, exitCode } = require('./browser.js');

const CORS = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': '*',
               'Access-Control-Allow-Methods': 'GET, POST' };

// The promotion server: another origin than the page's (another port), so the
// browser's own cross-origin rules apply. `answer` is what the next case sends.
let browser, server, serverUrl, answer, asked = 0;
test.before(async () => {
  browser = await launch();
  server = http.createServer((req, res) => {
    req.resume();
    req.on('end', () => {
      if (req.method === 'OPTIONS') {
        res.writeHead(204, answer.headers || {});
        return res.end();
      }
      asked++;
      res.writeHead(answer.status, answer.headers || {});
      res.end(answer.body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  serverUrl = `http://127.0.0.1:${server.address().port}`;
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const cases = [
  { name: 'a server that sends no CORS headers', answer: { status: 200, body: '{"result":"ok"}' },
    logged: /response failed; error buffer: no answer .*no CORS headers/ },
  { name: 'a server error', answer: { status: 500, headers: CORS, body: 'oops' },
    logged: /response failed; error buffer: HTTP status 500/ },
  { name: 'an answer that is not a list', answer: { status: 200, headers: CORS, body: 'not json' },
    logged: /answer is not a usable list/ },
  { name: 'an answer past the size cap', answer: { status: 200, headers: CORS, body: 'x'.repeat(300 << 10) },
    logged: /response failed; error buffer: the answer is larger than 262144 bytes/ },
];

for (const c of cases) {
  test(`promotion feed: ${c.name}`, async () => {
    const context = await browser.newContext({ viewport: { width: 640, height: 960 } });
    answer = c.answer;
    asked = 0;
    const page = await openPage(context);
    const done = exitCode(page, 120000);
    await page.goto(gameUrl(['--autoplay', '--seed=4', '--headless', '--no-draw', '--size=640x960',
                             '--promo-server=' + serverUrl]));
    assert.strictEqual(await done, 0);
    assert.ok(asked > 0, 'the game never asked the server');
    assert.ok(page.warnings.some((w) => c.logged.test(w)), page.warnings.join('\n'));
    await context.close();
  });
}
