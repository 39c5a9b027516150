// Debian's chromium driven through playwright-core: no browser is downloaded.
// The page is served by tools/web/serve.py (run.sh starts it) at BRINDLEBAKE_WEB_URL.
'use strict';
const { chromium } = require('playwright-core');

const baseUrl = process.env.BRINDLEBAKE_WEB_URL || 'http://127.0.0.1:8080/';
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';

async function launch() {
  return chromium.launch({
    executablePath,
    headless: true,
    // WebGL on the CPU (SwiftShader): the test machines have no GPU.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
           '--autoplay-policy=user-gesture-required'],
  });
}

// A page that keeps what it prints (stdout lines are console.log, stderr's
// console.warn) and every
// error the page or its console reports.
async function openPage(context) {
  const page = await context.newPage();
  page.lines = [];
  page.warnings = [];
  page.errors = [];
  page.on('console', (m) => {
    if (m.type() === 'log') page.lines.push(m.text());
    if (m.type() === 'warning') page.warnings.push(m.text());
    if (m.type() === 'error') page.errors.push(`console: ${m.text()} (${(m.location() || {}).url || ''})`);
  });
  page.on('pageerror', (e) => page.errors.push(`page: ${e.message}`));
  page.on('requestfailed', (r) => page.errors.push(`request: ${r.url()} ${r.failure() && r.failure().errorText}`));
  return page;
}

function gameUrl(options) {
  return baseUrl.replace(/\/?$/, '/') + 'index.html' + (options.length ? '?' + options.join('&') : '');
}

// Resolves with the exit code once the page prints "brindlebake: exit code N".
function exitCode(page, timeoutMs) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no exit code within ' + timeoutMs + ' ms; last lines:\n' +
                                                    page.lines.slice(-5).join('\n'))), timeoutMs);
    const check = (m) => {
      const found = /^brindlebake: exit code (-?\d+)$/.exec(m.text());
      if (!found) return;
      clearTimeout(timer);
      page.off('console', check);
      resolve(Number(found[1]));
    };
    page.on('console', check);
  });
}

// Waits until the game has drawn frames of its title screen.
async function waitForTitle(page) {
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('gone'), null,
                             { timeout: 60000 });
  // The logo and loading screens come first; the title follows within a few seconds.
  await page.waitForTimeout(5000);
}

async function waitForDataSaved(page) {
  await page.waitForFunction(() => window.brindlebakeDataSaved && window.brindlebakeDataSaved(), null,
                             { timeout: 20000 });
}

module.exports = { launch, openPage, gameUrl, exitCode, waitForTitle, waitForDataSaved };
