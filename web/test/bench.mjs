// Web benchmark in the same browser and phone profile as the test: the files' sizes raw
// and as sent (gzip, brotli), first byte to the menu on a 10 Mbit/s, 100 ms network
// (Chromium's throttling, a fresh tab each run), and a level's frame time at each quality.
// Prints a table and the budgets (wasm <= 4 MB, data <= 2 MB, menu within 3 s of the first byte).
import { existsSync, readFileSync, statSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { PHONE, buildDir, launch, serve, state, tap, waitFor } from './page.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 3);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(p * xs.length))];
const MB = (b) => (b / 1048576).toFixed(2) + ' MB';

const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/?args=--ads%20off`;
const browser = await launch();

// First byte of the page to the menu, throttled.
const starts = [];
for (let i = 0; i < RUNS; i++) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 100, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'MainMenu', 60000);
  const t = await page.evaluate(() => ({ menu: performance.now(), first: performance.getEntriesByType('navigation')[0].responseStart, ...prowlTest.marks }));
  starts.push({ menu: t.menu - t.first, fetched: t.fetched - t.first, runtime: t.runtime - t.first });
  await context.close();
}

// A level's frame time at one quality: the browser's frame intervals over 6 s of level 1.
async function frames(quality) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(url);
  await waitFor(page, 'the menu', (s) => s.scene === 'MainMenu', 30000);
  await tap(page, 'GOT IT');
  await tap(page, 'PLAY');
  await waitFor(page, 'the level', (s) => s.scene === 'GamePlay', 30000);
  await tap(page, 'PLAY');
  await waitFor(page, 'the level running', (s) => s.timeScale === 1);
  await tap(page, 'PAUSEBTN');
  await tap(page, quality);
  await tap(page, 'RESUME');
  await waitFor(page, 'the level running again', (s) => s.timeScale === 1);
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
  return { quality, gaps: gaps.slice(1), heapSize: s.heapSize, heapUsed: s.heapUsed, canvas: s.canvas };
}
const levels = [];
for (const q of ['LOW', 'MEDIUM', 'HIGH']) levels.push(await frames(q));
await browser.close();
server.close();

const packed = JSON.parse(readFileSync(path.join(buildDir, 'files.json'), 'utf8')).files;
const size = (f) => (existsSync(f) ? statSync(f).size : 0);
const rows = [];
let raw = 0, gz = 0, br = 0;
for (const name of ['prowl.js', 'prowl.wasm', 'prowl.data']) {
  const f = path.join(buildDir, packed[name].name);
  const [r, g, b] = [size(f), size(f + '.gz'), size(f + '.br')];
  raw += r; gz += g; br += b;
  const budget = name === 'prowl.wasm' ? (r <= 4 * 1048576 ? 'within 4 MB' : 'OVER 4 MB') : name === 'prowl.data' ? (r <= 2 * 1048576 ? 'within 2 MB' : 'OVER 2 MB') : '';
  rows.push([`${name} raw / gzip / brotli`, `${MB(r)} / ${MB(g)} / ${MB(b)}`, budget]);
}
rows.push(['all three raw / gzip / brotli', `${MB(raw)} / ${MB(gz)} / ${MB(br)}`, `sent: ${(100 * (br || gz) / raw).toFixed(0)}% of raw`]);
const menu = median(starts.map((s) => s.menu));
rows.push([`10 Mbit/s, 100 ms: first byte to files fetched (median of ${RUNS})`, median(starts.map((s) => s.fetched)).toFixed(0) + ' ms', '']);
rows.push([`10 Mbit/s, 100 ms: first byte to runtime ready (median of ${RUNS})`, median(starts.map((s) => s.runtime)).toFixed(0) + ' ms', 'compile, preload, IndexedDB read']);
rows.push([`10 Mbit/s, 100 ms: first byte to the menu (median of ${RUNS})`, menu.toFixed(0) + ' ms', menu <= 3000 ? 'within 3 s' : 'OVER 3 s']);
for (const l of levels)
  rows.push([`level 1 frame at ${l.quality}, canvas ${l.canvas.join('x')} (median / p95)`, `${median(l.gaps).toFixed(1)} / ${pct(l.gaps, 0.95).toFixed(1)} ms`, `${(1000 / median(l.gaps)).toFixed(1)} fps, software WebGL2`]);
rows.push(['heap in a level (wasm memory / allocated)', `${MB(levels[1].heapSize)} / ${MB(levels[1].heapUsed)}`, '']);
console.log(`load average at the end: ${os.loadavg().map((x) => x.toFixed(0)).join(' ')} on ${os.cpus().length} cores`);
for (const [what, value, note] of rows) console.log(`${what.padEnd(62)} ${value.padStart(26)}  ${note}`);
