// The web build in Debian's chromium: a whole autoplay with the desktop's
// output, real pointer input seen on the canvas, the player's photo and sound
// setting kept over a reload, and no error from the page.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, openPage, gameUrl, exitCode, waitForDataSaved } = require('./browser.js');
const { decodePng, meanColour, colourDistance } = require('./png.js');

const desktop = process.env.BRINDLEBAKE_DESKTOP || path.join(__dirname, '..', '..', 'build', 'brindlebake');
const SIZE = '--size=640x960';

// What the desktop build prints for the same autoplay.
function desktopLines(seed) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-desktop-'));
  try {
    const out = execFileSync(desktop, ['--headless', '--no-draw', '--autoplay', '--mute', '--seed', String(seed),
                                       '--size', '640x960', '--data-dir', dataDir],
                             { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    return out.split('\n').filter((line) => line.length > 0);
  } finally {
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
}

async function canvasPicture(page) {
  return decodePng(await page.locator('#canvas').screenshot());
}

// Polls the canvas until `ready(picture)` holds.
async function waitForCanvas(page, what, ready, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const picture = await canvasPicture(page);
    if (ready(picture)) return picture;
    if (Date.now() > end) throw new Error('the canvas never showed ' + what);
    await page.waitForTimeout(250);
  }
}

const near = (expected, tolerance = 30) => (colour) => colourDistance(colour, expected) < tolerance;
// The title's play button (pink) beside its white arrow; the closed fridge's green door.
const PLAY = { x: 262, y: 790, colour: [244, 124, 155] };
const SOUND = { x: 578, y: 58 };
const FRIDGE_DOOR = { x: 200, y: 300, colour: [143, 220, 194] };
const EGG = { x: 160, y: 500 };
const EGG_SPOT = { x: 540, y: 690 };

async function waitForTitle(page) {
  return waitForCanvas(page, 'the title', (p) => near(PLAY.colour)(meanColour(p, PLAY.x, PLAY.y, 3)));
}

let browser;
const errors = [];
test.before(async () => { browser = await launch(); });
test.after(async () => { if (browser) await browser.close(); });

function track(page) {
  errors.push(page.errors);
  return page;
}

test('a whole autoplay in the page prints what the desktop prints and exits 0', async () => {
  const expected = desktopLines(7);
  assert.ok(expected.some((l) => l.startsWith('cake: ')), 'the desktop run printed no cake line');
  const context = await browser.newContext({ viewport: { width: 640, height: 960 } });
  const page = track(await openPage(context));
  const done = exitCode(page, 240000);
  await page.goto(gameUrl(['--autoplay', '--seed=7', '--headless', '--no-draw', SIZE]));
  assert.strictEqual(await done, 0);
  const printed = page.lines.filter((l) => !l.startsWith('brindlebake: exit code'));
  assert.deepStrictEqual(printed, expected);
  assert.strictEqual(page.lines[page.lines.length - 1], 'brindlebake: exit code 0');
  await context.close();
});

test('a finger and a mouse play the first screens: play pressed, fridge opened, an egg dragged out', async () => {
  const context = await browser.newContext({ viewport: { width: 640, height: 960 }, hasTouch: true });
  const page = track(await openPage(context));
  await page.goto(gameUrl(['--mute', SIZE]));
  await waitForTitle(page);

  // A touch, as a phone's browser sends it, reaches the game as a finger.
  await page.touchscreen.tap(PLAY.x + 58, PLAY.y);
  await waitForCanvas(page, 'the closed fridge', (p) => near(FRIDGE_DOOR.colour)(meanColour(p, FRIDGE_DOOR.x, FRIDGE_DOOR.y, 3)));
  await page.waitForTimeout(1500);  // the screen's entrance ends before it takes taps

  await page.mouse.click(FRIDGE_DOOR.x, FRIDGE_DOOR.y);
  const open = await waitForCanvas(page, 'the fridge open', (p) =>
    !near(FRIDGE_DOOR.colour, 60)(meanColour(p, FRIDGE_DOOR.x, FRIDGE_DOOR.y, 3)));
  await page.waitForTimeout(1500);
  const eggBefore = meanColour(await canvasPicture(page), EGG.x, EGG.y, 6);
  const spotBefore = meanColour(open, EGG_SPOT.x, EGG_SPOT.y, 6);

  await page.mouse.move(EGG.x, EGG.y);
  await page.mouse.down();
  for (let i = 1; i <= 20; i++) {
    await page.mouse.move(EGG.x + ((EGG_SPOT.x - EGG.x) * i) / 20, EGG.y + ((EGG_SPOT.y - EGG.y) * i) / 20);
    await page.waitForTimeout(30);
  }
  await page.mouse.up();
  await waitForCanvas(page, 'the egg on its spot', (p) =>
    colourDistance(meanColour(p, EGG_SPOT.x, EGG_SPOT.y, 6), spotBefore) > 20 &&
    colourDistance(meanColour(p, EGG.x, EGG.y, 6), eggBefore) > 20, 15000);
  await context.close();
});

test('after a reload the photo taken and the sound setting are still there', async () => {
  const context = await browser.newContext({ viewport: { width: 640, height: 960 } });
  const page = track(await openPage(context));
  await page.goto(gameUrl([SIZE]));
  const before = await waitForTitle(page);
  await page.waitForTimeout(1000);
  await page.mouse.click(SOUND.x, SOUND.y);
  const soundOn = meanColour(before, SOUND.x, SOUND.y, 4);
  const off = await waitForCanvas(page, 'the sound switched off', (p) =>
    colourDistance(meanColour(p, SOUND.x, SOUND.y, 4), soundOn) > 20, 10000);
  const soundOff = meanColour(off, SOUND.x, SOUND.y, 4);
  await waitForDataSaved(page);

  // A whole autoplay takes and saves the photo.
  const done = exitCode(page, 240000);
  await page.goto(gameUrl(['--autoplay', '--seed=3', '--headless', '--no-draw', SIZE]));
  assert.strictEqual(await done, 0);
  await waitForDataSaved(page);
  const photos = await page.evaluate(() => FS.readdir('/data/Pictures').filter((n) => n.endsWith('.png')));
  assert.strictEqual(photos.length, 1, page.lines.join('\n'));

  await page.goto(gameUrl([SIZE]));  // the page loaded afresh
  const again = await waitForTitle(page);
  assert.ok(colourDistance(meanColour(again, SOUND.x, SOUND.y, 4), soundOff) < 20, 'the sound came back on');
  const kept = await page.evaluate(() => {
    const names = FS.readdir('/data/Pictures').filter((n) => n.endsWith('.png'));
    const bytes = names.length ? FS.readFile('/data/Pictures/' + names[0]) : new Uint8Array();
    return { names, signature: Array.from(bytes.subarray(0, 8)), size: bytes.length };
  });
  assert.deepStrictEqual(kept.names, photos);
  assert.deepStrictEqual(kept.signature, [137, 80, 78, 71, 13, 10, 26, 10]);
  assert.ok(kept.size > 1000);
  await context.close();
});


test('a hidden page stops its sound, which comes back with the page', async () => {
  const context = await browser.newContext({ viewport: { width: 640, height: 960 } });
  const page = track(await openPage(context));
  await page.goto(gameUrl([SIZE]));
  await waitForTitle(page);
  await page.mouse.click(20, 480);  // the first touch starts the sound
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext.state === 'running', null,
                             { timeout: 10000 });
  const setVisibility = (state) => page.evaluate((s) => {
    Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await setVisibility('hidden');
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', null, { timeout: 10000 });
  await setVisibility('visible');
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 10000 });
  await context.close();
});

test('no page logged an error', () => {
  assert.deepStrictEqual(errors.flat(), []);
});
