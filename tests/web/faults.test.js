// What a parent sees when the browser lacks a part the game needs: words on
// the page, or the game going on without the part.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openPage, gameUrl } = require('./browser.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { if (browser) await browser.close(); });

async function pageWith(setUp) {
  const context = await browser.newContext({ viewport: { width: 640, height: 960 } });
  const page = await openPage(context);
  await setUp(page, context);
  return { page, context };
}

const message = (page) => page.locator('#message').textContent();
const loadingShown = (page) => page.evaluate(() => !document.getElementById('loading').classList.contains('gone'));

test('no WebGL: the page says the browser cannot draw the game', async () => {
  const { page, context } = await pageWith(async (p) => {
    await p.addInitScript(() => {
      const plain = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : plain.call(this, kind, ...rest);
      };
    });
  });
  await page.goto(gameUrl(['--mute']));
  await page.waitForTimeout(2000);
  assert.match(await message(page), /cannot draw the game: WebGL/);
  assert.ok(await loadingShown(page));
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

test("the game's files fail to download: the page says so", async () => {
  const { page, context } = await pageWith(async (_p, c) => {
    await c.route('**/index.data', (route) => route.abort('failed'));
  });
  await page.goto(gameUrl(['--mute']));
  await page.waitForFunction(() => /could not be downloaded/.test(document.getElementById('message').textContent),
                             null, { timeout: 20000 });
  assert.ok(await loadingShown(page));
  await context.close();
});

test('no IndexedDB: a note says nothing will be kept, and the game plays on', async () => {
  const { page, context } = await pageWith(async (p) => {
    await p.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  });
  const done = new Promise((resolve) => page.on('console', (m) => {
    if (/^brindlebake: exit code/.test(m.text())) resolve(m.text());
  }));
  await page.goto(gameUrl(['--autoplay', '--seed=2', '--headless', '--no-draw', '--size=640x960']));
  assert.strictEqual(await done, 'brindlebake: exit code 0');
  assert.match(await page.locator('#notice').textContent(), /will not keep photos and settings/);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});
