// Figures of the web build for docs/perf.md, in one run beside the desktop build:
//   - the page's files, raw and gzip-compressed (what a gzip-serving host sends on a first visit);
//   - navigation to the home screen in headless chromium, each load in a fresh profile;
//   - the busiest level's frames in the page (the hint's attempt, each frame with WebGL drawing on
//     SwiftShader) against the desktop's benchmarks of the same attempt (bench/level_bench.cpp,
//     and bench/level_render_bench.cpp for its software drawing).
//   node tests/web/bench.mjs [BUILD_WEB] [NATIVE_BENCH]
// (defaults build-web and build/buzzpaw_bench; run tests/web/run.sh and scripts/build.sh first).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch } from './chromium.mjs';
import { startServer } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const nativeBench = path.resolve(process.argv[3] || path.join(root, 'build/buzzpaw_bench'));
// The level the desktop's benchmark calls the busiest.
const BUSIEST = fs.readFileSync(path.join(root, 'bench/level_bench.cpp'), 'utf8')
  .match(/BM_LevelAttempt_Busiest\(benchmark::State& state\) \{ attemptLevel\(state, "(\d+)"\)/)[1];
const LOADS = 3, ATTEMPTS = 3;

const mb = (bytes) => (bytes / 1e6).toFixed(2);
let rawTotal = 0, gzipTotal = 0;
console.log('| file | bytes | gzip -9 |\n|---|---|---|');
for (const name of ['buzzpaw.html', 'buzzpaw.js', 'buzzpaw.wasm', 'buzzpaw.data']) {
  const bytes = fs.readFileSync(path.join(buildDir, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  rawTotal += bytes.length;
  gzipTotal += gz;
  console.log(`| ${name} | ${mb(bytes.length)} MB | ${mb(gz)} MB |`);
}
console.log(`| all | ${mb(rawTotal)} MB | ${mb(gzipTotal)} MB |\n`);

const server = await startServer(buildDir, 0, 0);
const port = server.address().port;
const browser = await launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--disable-gpu'] });
const home = async (page) => {
  for (;;) {
    const shown = await page.evaluate(() => {
      if (document.documentElement.dataset.buzzpaw !== 'running') return false;
      const a = JSON.parse(Module.ccall('buzzpaw_query', 'string', ['string'], ['active Canvas/node_ui/node_zhuYe']));
      return a.ok && a.hierarchy;
    });
    if (shown) return;
    await page.waitForTimeout(20);
  }
};
const homeMs = [], firstFrameMs = [];
let page;
for (let i = 0; i < LOADS; ++i) {
  page = await browser.newPage({ width: 390, height: 844, deviceScaleFactor: 2, touch: true });
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${port}/buzzpaw.html?bench`);
  await page.waitForFunction(() => document.documentElement.dataset.buzzpaw === 'running', null,
    { polling: 10, timeout: 60000 });
  firstFrameMs.push(Date.now() - started);
  await home(page);
  homeMs.push(Date.now() - started);
  if (i < LOADS - 1) await page.close();
}
console.log(`navigation to the first frame (${LOADS} loads, fresh profile each): ${firstFrameMs.join(', ')} ms`);
console.log(`navigation to home (the game's loading screen between): ${homeMs.join(', ')} ms\n`);

const attempt = async (drawn) => {
  const r = JSON.parse(await page.evaluate(([id, d]) => Module.ccall('buzzpaw_bench_level', 'string',
    ['string', 'number'], [id, d]), [BUSIEST, drawn ? 1 : 0]));
  if (!r.ok || r.outcome !== 'won') throw new Error(`the attempt of ${BUSIEST} in the page: ${JSON.stringify(r)}`);
  await page.waitForTimeout(300);
  return r;
};
const web = [], webSim = [];
for (let i = 0; i < ATTEMPTS; ++i) {
  web.push(await attempt(true));
  webSim.push(await attempt(false));
}
await browser.close();
server.close();

const fmt = (xs) => xs.map((x) => x.toFixed(2)).join(', ');
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
// The page's figures first: the desktop's benchmarks take minutes.
console.log(`busiest level (${BUSIEST}), ms a frame from the stroke's release to the decision:`);
console.log(`  page (simulation + WebGL drawing): ${fmt(web.map((r) => r.frame_ms))}  (p95 ${fmt(web.map((r) => r.frame_p95_ms))}; ${web[0].frames} frames)`);
console.log(`  page, simulation only:             ${fmt(webSim.map((r) => r.frame_ms))}`);

const native = JSON.parse(execFileSync(nativeBench, ['--benchmark_filter=LevelAttempt_Busiest|RenderBusiestLevel',
  `--benchmark_repetitions=${ATTEMPTS}`, '--benchmark_format=json'],
{ env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, maxBuffer: 1 << 24 }).toString());
const runs = (name) => native.benchmarks.filter((b) => b.run_type === 'iteration'
  && (b.run_name === name || b.run_name.startsWith(`${name}/`)));
const nativeSim = runs('BM_LevelAttempt_Busiest').map((b) => b.frame_ms);
// The software-drawn frame: the simulation's frame and the renderer's, each run beside the other.
const nativeRendered = runs('BM_RenderBusiestLevel').map((b, i) => nativeSim[i] + b.render_ms);
console.log(`  desktop, simulation only:          ${fmt(nativeSim)}`);
console.log(`  desktop, + software drawing 540x960: ${fmt(nativeRendered)}`);
console.log(`  page / desktop drawn: ${(mean(web.map((r) => r.frame_ms)) / mean(nativeRendered)).toFixed(2)}x;` +
  ` page / desktop, simulation only: ${(mean(webSim.map((r) => r.frame_ms)) / mean(nativeSim)).toFixed(2)}x`);
