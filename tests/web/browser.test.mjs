// The web build played in Debian's chromium, headless, through our own DevTools client
// (chromium.mjs): the page boots to home, a touch taps start, touch moves draw a dome over the dog
// of level 1, the results screen shows, and after a reload the stars are read back from the store
// (IndexedDB) and the mouse starts the level too. The remote
// configuration comes through the browser's fetch from the reference server (behind the page's own
// origin), signed by the game's own MD5. Any console error or page error fails the test.
// Screenshots of home, mid-level and results go to build-web/browser-test/.
//
//   node --test tests/web/browser.test.mjs      (after tests/web/run.sh built the page)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import { launch } from './chromium.mjs';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const buildDir = path.resolve(process.env.WEB_BUILD_DIR || path.join(root, 'build-web'));
const artefacts = path.join(buildDir, 'browser-test');
const deployment = JSON.parse(fs.readFileSync(path.join(here, 'deployment.json'), 'utf8'));
const port = Number(new URL(deployment.configServer).port);

const HOME = 'Canvas/node_ui/node_zhuYe';
const START = 'Canvas/node_ui/node_zhuYe/btn_kaiShiYouXi';
const HUD = 'Canvas/node_ui/node_guanQiaUI';
const HUD_TITLE = 'Canvas/node_ui/node_guanQiaUI/text_biaoTi';
const RESULTS = 'Canvas/node_ui/node_jieSuan';
const STARS_KEY = 'pp_gqdf';

// The remote configuration file the game asks for: named after the game and its version.
function configFileName() {
  const common = fs.readFileSync(path.join(root, 'foundation/common.cpp'), 'utf8');
  const name = common.match(/gameName = "([^"]+)"/)[1];
  const version = common.match(/\bver = "([^"]+)"/)[1];
  return `gameConfigs_${name}_${version}.json`;
}

async function startReferenceServer() {
  const child = spawn('python3', [path.join(root, 'tools/refserver/refserver.py'), '--workdir',
    fs.mkdtempSync('/tmp/buzzpaw-web-refserver-'), '--http'], {
    env: { ...process.env, REFSERVER_APP_ID: deployment.appId, REFSERVER_APP_KEY: deployment.appKey },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const line = await new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.once('line', resolve);
    child.once('exit', (code) => reject(new Error(`the reference server stopped (${code})`)));
  });
  const m = line.match(/^READY (\d+)/);
  assert.ok(m, `the reference server said: ${line}`);
  return { child, port: Number(m[1]) };
}

async function control(serverPort, pathName, body) {
  const answer = await fetch(`http://127.0.0.1:${serverPort}${pathName}`, body === undefined ? {} : {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  });
  assert.equal(answer.status, 200, `${pathName} answered ${answer.status}`);
  return answer.json();
}

test('the web build boots, plays level 1 with touches and keeps its stars over a reload', { timeout: 240000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(buildDir, 'buzzpaw.html')), `no page in ${buildDir}: run tests/web/run.sh`);
  fs.mkdirSync(artefacts, { recursive: true });
  const reference = await startReferenceServer();
  t.after(() => reference.child.kill());
  await control(reference.port, '/__control', {
    configs: { [configFileName()]: { code: 0, msg: 'ok', data: { enable: true } } },
  });
  const server = await startServer(buildDir, port, reference.port);
  t.after(() => server.close());

  // SwiftShader's WebGL.
  const browser = await launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--disable-gpu'] });
  t.after(() => browser.close());
  // A phone in portrait: 390 × 844 CSS pixels at twice the density, touch.
  const page = await browser.newPage({ width: 390, height: 844, deviceScaleFactor: 2, touch: true });
  const problems = [];
  page.on('console', (m) => {
    if (m.type === 'error') problems.push(`console error: ${m.text} (${m.url || 'page'})`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));

  const query = async (line) => JSON.parse(await page.evaluate((l) => Module.ccall('buzzpaw_query', 'string',
    ['string'], [l]), line));
  const isShown = async (nodePath) => {
    const a = await query(`active ${nodePath}`);
    return a.ok && a.exists && a.hierarchy;
  };
  const waitFor = async (what, check, seconds) => {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      if (await check()) return;
      assert.ok(problems.length === 0, problems.join('\n'));
      if (Date.now() > until) assert.fail(`${what} within ${seconds} s`);
      await page.waitForTimeout(50);
    }
  };
  const waitForGame = () => waitFor('the first frame',
    () => page.evaluate(() => document.documentElement.dataset.buzzpaw === 'running'), 60);
  // Canvas pixels (what the game measures in) to the page's CSS pixels.
  const toPage = async ([x, y]) => {
    const box = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
    });
    return { x: box.left + x * box.sx, y: box.top + y * box.sy };
  };

  const started = Date.now();
  await page.goto(`http://127.0.0.1:${port}/buzzpaw.html`);
  await waitForGame();
  await waitFor('the home screen', () => isShown(HOME), 30);
  const homeMs = Date.now() - started;
  console.log(`navigation to home: ${homeMs} ms`);
  await page.waitForTimeout(500);
  await page.screenshot(path.join(artefacts, 'home.png'));

  // The canvas fills the window; the game letterboxes itself inside it.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
  assert.deepEqual([canvas.cssWidth, canvas.cssHeight], [390, 844]);
  assert.deepEqual([canvas.width, canvas.height], [780, 1688]);

  // The signed configuration request came through the browser's fetch and passed the server's checks.
  const requests = await control(reference.port, '/__requests');
  const configRequests = (requests.requests || requests).filter((r) => r.op === 'gameConfigs');
  assert.ok(configRequests.length >= 1, 'the game asked for its configuration');
  assert.equal(configRequests[0].verdict, 'ok');

  // A phone's browser holds a page's sound until a gesture; headless chromium does not, so the
  // test holds it as a phone would, and the first touch must start it.
  const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
    ? Module.SDL2.audioContext.state : 'none'));
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await audioState(), 'suspended');

  // Start, with a finger.
  const start = await query(`screen ${START}`);
  assert.ok(start.ok, JSON.stringify(start));
  const tapAt = await toPage(start.screen);
  await page.tap(tapAt);
  await waitFor('the level HUD', () => isShown(HUD), 10);
  await waitFor('the sound to start after the first touch', async () => (await audioState()) === 'running', 5);
  await waitFor('the title "Level 1"', async () => (await query(`text ${HUD_TITLE}`)).text === 'Level 1', 5);

  // A dome over the dog, drawn at a steady finger's pace (a point per frame) with touch events.
  let stroke;
  await waitFor('a stroke to draw', async () => (stroke = await query('stroke dome')).ok, 10);
  const points = [];
  for (const p of stroke.points) points.push(await toPage(p));
  await page.touch('touchStart', points[0]);
  for (const p of points.slice(1)) {
    await page.waitForTimeout(16);
    await page.touch('touchMove', p);
  }
  await page.waitForTimeout(16);
  await page.touch('touchEnd');
  await page.waitForTimeout(1500);
  await page.screenshot(path.join(artefacts, 'mid-level.png'));

  // The tab hidden (as when the player switches away): the game pauses, no game time passes, and
  // the store is copied to IndexedDB; shown again, it goes on.
  const syncsBefore = await page.evaluate(() => Module.buzzpawSyncs || 0);
  await page.setHidden(true);
  const hiddenAt = await query('paused');
  assert.ok(hiddenAt.paused && hiddenAt.background, JSON.stringify(hiddenAt));
  await page.waitForTimeout(1000);
  const stillHidden = await query('paused');
  assert.ok(stillHidden.paused, JSON.stringify(stillHidden));
  assert.equal(stillHidden.time, hiddenAt.time, 'no game time passes while the tab is hidden');
  await page.waitForFunction((n) => (Module.buzzpawSyncs || 0) > n, syncsBefore, { timeout: 5000 });
  await page.setHidden(false);
  await waitFor('the game to go on once shown', async () => {
    const shown = await query('paused');
    return !shown.paused && !shown.background && shown.time > hiddenAt.time;
  }, 5);

  await waitFor('the results screen', () => isShown(RESULTS), 40);
  await page.waitForTimeout(1500);
  await page.screenshot(path.join(artefacts, 'results.png'));
  const before = await query(`store get ${STARS_KEY}`);
  assert.ok(before.ok && before.exists, JSON.stringify(before));
  const firstLevelStars = Number(String(before.text).split(/[^0-9]+/).filter(Boolean)[0] || 0);
  assert.ok(firstLevelStars >= 1, `level 1 won with stars, stored "${before.text}"`);

  // Everything written has reached IndexedDB before the page goes: no sync running, none asked for.
  await page.waitForFunction(() => Module.buzzpawSyncIdle && Module.buzzpawSyncIdle(), null, { timeout: 10000 });
  await page.reload();
  await waitForGame();
  await waitFor('the home screen after the reload', () => isShown(HOME), 30);
  const after = await query(`store get ${STARS_KEY}`);
  assert.ok(after.ok && after.exists, `the stars are stored after the reload: ${JSON.stringify(after)}`);
  assert.equal(after.text, before.text);
  const coins = await query('store get pp_jinBi');
  console.log(`level 1: ${firstLevelStars} stars kept over the reload; coins ${coins.int}`);

  // The mouse plays too: a click on start.
  await page.click(await toPage((await query(`screen ${START}`)).screen));
  await waitFor('the level HUD after a click', () => isShown(HUD), 10);

  assert.deepEqual(problems, []);
});
