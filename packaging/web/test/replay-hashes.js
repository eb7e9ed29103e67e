// Plays shipped replays in headless chromium and compares each run's state hash with the one the
// replay stores (the desktop's). Not part of make test-web (real time: a level takes its length).
//   node replay-hashes.js URL CONTENT_DIR BROWSERS LEVEL...
// Prints one line per level and "N passed, N failed".
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [base, content, pagesText, ...levels] = process.argv.slice(2);

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
}

function replayOf(level) {
  const text = fs.readFileSync(path.join(content, 'Replays', `Level${level}.txt`), 'utf8');
  const run = (text.match(/^# run: (.*)$/m) || [])[1] || '';
  const flag = (name, fallback) => (run.match(new RegExp(`--${name} (\\d+)`)) || [])[1] || fallback;
  return { frames: flag('frames', 600), seed: flag('seed', 1), hash: (text.match(/^# hash run (\w+)$/m) || [])[1] };
}

(async () => {
  let passed = 0, failed = 0;
  const queue = levels.slice();
  // One browser a worker: a browser gives animation frames to its front page only.
  async function worker() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brickbound-replays-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args, ignoreDefaultArgs: true,
      defaultViewport: { width: 640, height: 360 }, protocolTimeout: 600000 });
    while (queue.length) {
      const level = queue.shift();
      const r = replayOf(level);
      const page = await browser.newPage();
      try {
        // fresh-save: empty saved data that is not kept, as the desktop's replays run (the pages
        // share one origin, and with it one IndexedDB).
        await page.goto(`${base}?level=${level}&input=Replays/Level${level}.txt&frames=${r.frames}&seed=${r.seed}&print-state&no-offline&fresh-save`);
        await page.waitForFunction(() => document.getElementById('state').textContent.length > 0,
          { timeout: (Number(r.frames) / 30 + 60) * 1000, polling: 500 });
        const st = JSON.parse(await page.$eval('#state', (e) => e.textContent));
        const ok = st.hash === r.hash;
        if (ok) passed++; else failed++;
        console.log(`${ok ? 'ok  ' : 'FAIL'} level ${level}: web ${st.hash}, desktop ${r.hash} (${st.result})`);
      } catch (e) {
        failed++;
        console.log(`FAIL level ${level}: ${e.message}`);
      } finally {
        await page.close();
      }
    }
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  await Promise.all(Array.from({ length: Number(pagesText) || 4 }, worker));
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
