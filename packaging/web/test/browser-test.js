// The web build in a real browser: Debian's chromium, headless, driven in real time (the page runs
// on animation frames, which a virtual time budget never gives). Run by scripts/web-test.sh:
//   node browser-test.js URL NATIVE_STATE.json OUT_DIR SERVE_LOG
// Prints one line per check and the figures, ends with "N passed, N failed".
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [base, nativeFile, outDir, serveLog] = process.argv.slice(2);
const native = JSON.parse(fs.readFileSync(nativeFile, 'utf8'));
const origin = new URL(base).origin;
let passed = 0, failed = 0;
const figures = {};

function check(ok, what, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (make web-deps installs it)');
}

function servedBytes() {
  if (!fs.existsSync(serveLog)) return 0;
  return fs.readFileSync(serveLog, 'utf8').split('\n').filter(Boolean)
    .reduce((sum, line) => sum + Number(line.split(' ')[2] || 0), 0);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function state(page) { return page.evaluate(() => Module.gameState()); }

async function framesRun(page) { return page.evaluate(() => Module.framesRun || 0); }

// Waits until the game has run `n` more frames than now (the page draws each frame it runs).
async function waitFrames(page, n, timeout = 20000) {
  const start = await framesRun(page);
  await page.waitForFunction((s, k) => (Module.framesRun || 0) >= s + k, { timeout, polling: 50 }, start, n);
}

async function waitFor(page, what, test, timeout = 20000) {
  const until = Date.now() + timeout;
  let last;
  while (Date.now() < until) {
    last = await state(page).catch(() => null);
    if (last && test(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last && last.home)}`);
}

// A tap where the game draws a button: the viewport matches the game's 1280 x 720 view, one pixel
// to one point, so the button's place on screen is its place in the view.
async function tap(page, x, y) { await page.touchscreen.tap(x, y); }

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brickbound-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1280,720'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args,
    ignoreDefaultArgs: true, defaultViewport: null, protocolTimeout: 120000 });
  const offsite = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: false });
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('request', (r) => {
      const u = r.url();
      if (!u.startsWith(origin + '/') && !u.startsWith('data:') && !u.startsWith('blob:')) offsite.push(u);
    });

    // 1. A first load: the home screen is drawn, with the privacy panel of a first start.
    fs.writeFileSync(serveLog, '');
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(() => (Module.framesRun || 0) >= 2, { timeout: 30000, polling: 20 });
    figures.homeScreenMs = Math.round(await page.evaluate(() => Module.firstFrameAt));
    let s = await waitFor(page, 'the home screen', (st) => st.scene === 'Home' && st.home);
    await waitFrames(page, 30);
    await page.screenshot({ path: path.join(outDir, 'home.png') });
    check(s.home.policyShown, 'a first start shows the privacy panel');
    // The offline copy is in place once the service worker has installed.
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active);
    }, { timeout: 30000, polling: 200 });
    figures.firstLoadBytes = servedBytes();
    check(figures.firstLoadBytes > 0 && figures.firstLoadBytes < 10 * 1024 * 1024,
      'a first load, offline copy included, is under 10 MB', `${figures.firstLoadBytes} bytes`);

    // 2. The shipped replay of level 1 (the saved data still empty, as in the desktop's run), with
    // the tab's processor time measured while it plays.
    const run = native.run;
    const client = await page.target().createCDPSession();
    await client.send('Performance.enable');
    const metric = async () => Object.fromEntries((await client.send('Performance.getMetrics')).metrics
      .map((m) => [m.name, m.value]));
    await page.goto(`${base}?level=1&input=Replays/Level1.txt&frames=${run.frames}&seed=${run.seed}&print-state`);
    await page.waitForFunction(() => (Module.framesRun || 0) >= 120, { timeout: 30000, polling: 50 });
    const m0 = await metric();
    const t0 = Date.now();
    await page.waitForFunction(() => (Module.framesRun || 0) >= 1020, { timeout: 60000, polling: 100 });
    const m1 = await metric();
    const wall = (Date.now() - t0) / 1000;
    figures.playMainThreadPercent = Math.round(100 * (m1.TaskDuration - m0.TaskDuration) / wall);
    figures.playScriptPercent = Math.round(100 * (m1.ScriptDuration - m0.ScriptDuration) / wall);
    figures.playFramesPerSecond = Math.round(900 / wall);
    // The picture of the clear before the run ends (its end closes the window, and the canvas).
    await page.waitForFunction((n) => (Module.framesRun || 0) >= n, { timeout: 60000, polling: 20 }, run.frames - 20);
    await page.screenshot({ path: path.join(outDir, 'level1-cleared.png') });
    await page.waitForFunction(() => document.getElementById('state').textContent.length > 0,
      { timeout: 90000, polling: 200 });
    const web = JSON.parse(await page.$eval('#state', (e) => e.textContent));
    const want = native.state;
    check(web.result === 'cleared' && web.result === want.result, 'the replay clears level 1',
      `web ${web.result}, desktop ${want.result}`);
    check(web.coins === want.coins && web.stars === want.stars, 'the same coins and stars as the desktop',
      `web ${web.coins} coins ${web.stars} stars, desktop ${want.coins} coins ${want.stars} stars`);
    check(web.hash === want.hash, 'the same state hash as the desktop', `web ${web.hash}, desktop ${want.hash}`);
    figures.stateHash = { web: web.hash, desktop: want.hash };
    // The level clear is written to IndexedDB before the page goes.
    await page.waitForFunction(() => new Promise((resolve) => {
      Module.onPersisted = () => resolve(true);
      Module.persistSaves();
    }), { timeout: 10000 });

    // 3. A reload keeps the progress; touch: accept the policy, then Play opens the level panel.
    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(() => (Module.framesRun || 0) >= 5, { timeout: 30000, polling: 50 });
    s = await waitFor(page, 'the home screen again', (st) => st.scene === 'Home' && st.home);
    check(s.prefs && s.prefs.Star1 === want.prefs.Star1 && s.prefs.Coin === want.prefs.Coin,
      'after a reload the level clear is still there', JSON.stringify(s.prefs));
    await waitFrames(page, 10);
    const soundBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    await tap(page, 640, 540);  // ACCEPT
    await sleep(300);
    const soundAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    // Headless chromium lets an audio context run before any gesture (even when told to wait
    // for one), so only "running after the first touch" is checked here.
    check(soundAfter === 'running', 'sound runs after the first touch', `before ${soundBefore}, after ${soundAfter}`);
    s = await waitFor(page, 'the policy accepted', (st) => st.home && !st.home.policyShown);
    await waitFrames(page, 10);
    await page.screenshot({ path: path.join(outDir, 'home-accepted.png') });
    const play = JSON.parse(process.env.BB_PLAY_AT || '[640, 430]');
    await tap(page, play[0], play[1]);
    s = await waitFor(page, 'the level panel', (st) => st.home && st.home.panel === 'LevelPanel', 10000)
      .catch((e) => { console.log(e.message); return null; });
    await waitFrames(page, 20);
    await page.screenshot({ path: path.join(outDir, 'level-panel.png') });
    check(!!s, 'a tap on Play opens the level panel', s ? '' : 'panel ' + JSON.stringify((await state(page)).home));
    await page.waitForFunction(() => new Promise((resolve) => {
      Module.onPersisted = () => resolve(true);
      Module.persistSaves();
    }), { timeout: 10000 });

    // 4. And again: the accepted policy stays accepted.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => (Module.framesRun || 0) >= 5, { timeout: 30000, polling: 50 });
    s = await waitFor(page, 'the home screen once more', (st) => st.scene === 'Home' && st.home);
    check(!s.home.policyShown, 'after a reload the policy is still accepted');
    await page.screenshot({ path: path.join(outDir, 'reloaded.png') });

    // 5. Offline: the installed copy starts the game without the server.
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => (Module.framesRun || 0) >= 5, { timeout: 30000, polling: 50 });
    s = await waitFor(page, 'the home screen offline', (st) => st.scene === 'Home' && st.home);
    check(!!s, 'offline, the installed copy still starts at the home screen');
    await page.setOfflineMode(false);

    check(offsite.length === 0, 'no request leaves localhost', offsite.slice(0, 5).join(' '));
    check(errors.length === 0, 'no errors on the page', errors.slice(0, 3).join(' | '));
  } catch (e) {
    check(false, 'the browser test ran to its end', e.stack || String(e));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('figures: ' + JSON.stringify(figures));
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
