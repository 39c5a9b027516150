// Times the web build in headless chromium: how long from opening the page to
// the title on its canvas, and the frame times of a whole autoplay in the page
// (--stats). Prints one line of JSON for bench.sh.
'use strict';
const path = require('path');
const testDir = path.join(__dirname, '..', '..', 'tests', 'web');
const { launch, openPage, gameUrl, exitCode } = require(path.join(testDir, 'browser.js'));
const { decodePng, meanColour, colourDistance } = require(path.join(testDir, 'png.js'));

const PLAY = { x: 262, y: 790, colour: [244, 124, 155] };

(async () => {
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 640, height: 960 } });
    const page = await openPage(context);
    const opened = Date.now();
    await page.goto(gameUrl(['--mute', '--size=640x960']), { waitUntil: 'commit' });
    let titleSeconds = -1;
    while (Date.now() - opened < 120000) {
      const shot = decodePng(await page.locator('#canvas').screenshot({ timeout: 120000 }));
      if (colourDistance(meanColour(shot, PLAY.x, PLAY.y, 3), PLAY.colour) < 30) {
        titleSeconds = (Date.now() - opened) / 1000;
        break;
      }
      await page.waitForTimeout(50);
    }
    await context.close();

    const run = await browser.newContext({ viewport: { width: 640, height: 960 } });
    const game = await openPage(run);
    const done = exitCode(game, 600000);
    // The real clock: a frame at each of the browser's animation frames, as a player gets them.
    await game.goto(gameUrl(['--autoplay', '--seed=7', '--mute', '--stats', '--size=640x960']));
    const code = await done;
    const stats = game.lines.find((l) => l.startsWith('stats: frames')) || '';
    const p99 = /p99 ([0-9.]+)/.exec(stats);
    console.log(JSON.stringify({ titleSeconds, exitCode: code, p99: p99 ? Number(p99[1]) : -1, stats }));
    await run.close();
  } finally {
    await browser.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
