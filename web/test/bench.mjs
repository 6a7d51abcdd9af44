// Web benchmark in the same browser and phone profile as the test: start to the menu
// (the splash's 3 s wait taken out), a level's frame time, wasm and data sizes, heap.
// Prints a table and the budgets (wasm <= 4 MB, data <= 2 MB, menu within 2 s of the splash).
import { statSync } from 'node:fs';
import path from 'node:path';
import { PHONE, buildDir, launch, serve, state, tap, waitFor } from './page.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 3);
const SPLASH = 3000;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(p * xs.length))];
const loadavg = (await import('node:os')).loadavg;
const MB = (b) => (b / 1048576).toFixed(2) + ' MB';

const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/?args=--ads%20off`;
const browser = await launch();

// Start to menu: a fresh tab each run; the page is polled every 10 ms.
const starts = [];
for (let i = 0; i < RUNS; i++) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(url);
  await waitFor(page, 'the splash', (s) => s.scene === 'Splash', 30000);
  const splash = await page.evaluate(() => performance.now());
  await waitFor(page, 'the menu', (s) => s.scene === 'MainMenu', 30000);
  const t = await page.evaluate(() => ({ menu: performance.now(), ...prowlTest.marks }));
  starts.push({ total: t.menu, runtime: t.runtime, splash });
  await context.close();
}

// A level's frame time: the browser's frame intervals over 6 s of walking level 1.
async function frames(profile) {
  const context = await browser.newContext(profile);
  const page = await context.newPage();
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'MainMenu', 30000);
  await tap(page, 'GOT IT');
  await tap(page, 'PLAY');
  await waitFor(page, 'the level', (s) => s.scene === 'GamePlay', 30000);
  await tap(page, 'PLAY');
  await waitFor(page, 'the level running', (s) => s.timeScale === 1);
  await page.waitForTimeout(1000);
  const gaps = await page.evaluate(() => new Promise((done) => {
    const out = [];
    let last = performance.now();
    const end = last + 6000;
    const step = (now) => { out.push(now - last); last = now; if (now < end) requestAnimationFrame(step); else done(out); };
    requestAnimationFrame(step);
  }));
  const s = await state(page);
  await context.close();
  return { gaps: gaps.slice(1), heapSize: s.heapSize, heapUsed: s.heapUsed, canvas: s.canvas };
}
const phone = await frames(PHONE);
const small = await frames({ ...PHONE, deviceScaleFactor: 1 });
await browser.close();
server.close();

const wasm = statSync(path.join(buildDir, 'prowl.wasm')).size;
const data = statSync(path.join(buildDir, 'prowl.data')).size;
const js = statSync(path.join(buildDir, 'prowl.js')).size;
const menuAfterSplash = median(starts.map((s) => s.total - SPLASH));
const rows = [
  ['prowl.wasm', MB(wasm), wasm <= 4 * 1048576 ? 'within 4 MB' : 'OVER 4 MB'],
  ['prowl.data', MB(data), data <= 2 * 1048576 ? 'within 2 MB' : 'OVER 2 MB'],
  ['prowl.js', MB(js), ''],
  [`start to runtime ready (median of ${RUNS})`, median(starts.map((s) => s.runtime)).toFixed(0) + ' ms', 'download, compile, preload, IndexedDB read'],
  [`start to the page answering in the splash (median of ${RUNS})`, median(starts.map((s) => s.splash)).toFixed(0) + ' ms', ''],
  [`from then to the menu (median of ${RUNS})`, median(starts.map((s) => s.total - s.splash)).toFixed(0) + ' ms', 'the splash waits 3 s of game time from its start'],
  [`start to menu less the 3 s splash (median of ${RUNS})`, menuAfterSplash.toFixed(0) + ' ms', menuAfterSplash <= 2000 ? 'within 2 s' : 'OVER 2 s'],
  [`level 1 frame, ${phone.canvas.join('x')} (median / p95)`, `${median(phone.gaps).toFixed(1)} / ${pct(phone.gaps, 0.95).toFixed(1)} ms`, `${(1000 / median(phone.gaps)).toFixed(1)} fps, software WebGL2`],
  [`level 1 frame, ${small.canvas.join('x')} (median / p95)`, `${median(small.gaps).toFixed(1)} / ${pct(small.gaps, 0.95).toFixed(1)} ms`, `${(1000 / median(small.gaps)).toFixed(1)} fps, software WebGL2`],
  ['heap in a level (wasm memory / allocated)', `${MB(phone.heapSize)} / ${MB(phone.heapUsed)}`, ''],
];
console.log(`load average at the end: ${loadavg().map((x) => x.toFixed(0)).join(' ')} on ${(await import('node:os')).cpus().length} cores`);
for (const [what, value, note] of rows) console.log(`${what.padEnd(52)} ${value.padStart(18)}  ${note}`);
