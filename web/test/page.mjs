// Shared by the browser test and the benchmark: serves the web build on 127.0.0.1,
// starts the chromium found on PATH (or $CHROMIUM) with a phone's profile, and reads
// the game through the page's test hook (window.prowlTest).
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

// The packed site scripts/web.sh builds (scripts/web_pack.py), served by the game's own
// server (scripts/web_serve.py) as a phone would get it: compressed, with cache headers.
export const buildDir = path.resolve(process.env.PROWL_WEB_BUILD || new URL('../../build-web/site', import.meta.url).pathname);
const serveScript = new URL('../../scripts/web_serve.py', import.meta.url).pathname;

// Resolves to { port, close() } once the server listens.
export function serve() {
  const child = spawn('python3', [serveScript, buildDir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error('web_serve.py ended with ' + code)));
    child.stdout.on('data', (d) => {
      out += d;
      const m = /on port (\d+)/.exec(out);
      if (m) resolve({ port: Number(m[1]), address: () => ({ port: Number(m[1]) }), close: () => child.kill() });
    });
  });
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('which', [name], { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set CHROMIUM)');
}

// This network is closed: no background connections. Software WebGL2 through SwiftShader.
const ARGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--disable-default-apps', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required'];

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: ARGS });
}

// A browser with a profile on disk (not incognito, as an installed app's is); closed with its context.
export async function persistentPhone() {
  const dir = mkdtempSync(path.join(tmpdir(), 'prowl-profile-'));
  const context = await chromium.launchPersistentContext(dir, { executablePath: chromiumPath(), headless: true, args: ARGS, ...PHONE });
  // Chromium may still be writing the profile as it closes: removed later if not now.
  context.on('close', () => { try { rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }); } catch { /* left in tmp */ } });
  return context;
}

export const PHONE = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };

export async function phone(browser) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('requestfailed', (r) => problems.push('request failed: ' + r.url()));
  const touch = await context.newCDPSession(page);
  return { context, page, problems, touch };
}

export const state = (page) => page.evaluate(() => window.prowlTest && window.prowlTest.state());

// Polls the game's state until `pred` holds; throws with the last state after `ms`.
export async function waitFor(page, what, pred, ms = 20000) {
  const end = Date.now() + ms;
  let s = null;
  while (Date.now() < end) {
    s = await state(page).catch(() => null);
    if (s && pred(s)) return s;
    await page.waitForTimeout(50);
  }
  throw new Error(`waited ${ms} ms for ${what}; last state: ${JSON.stringify(s && { ...s, buttons: s.buttons.map((b) => b.label || b.name) })}`);
}

// A clickable button labelled `label` (upper case), or so named.
export const button = (s, label, within) => s.buttons.find((b) => b.clickable && (b.label === label || b.name === label));

// Pop-ups a player closes on the way (the menu's new-game card).
const CLOSE = ['NEWGAMEAD CLOSE'];

// Taps a button with a finger once it can be reached, closing pop-ups over it, and
// returns the state it was seen in.
export async function tap(page, label, ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    const s = await waitFor(page, `a clickable ${label}`, (st) => button(st, label) || CLOSE.some((c) => button(st, c)), end - Date.now());
    const b = button(s, label);
    if (b) {
      await page.touchscreen.tap(b.x, b.y);
      return s;
    }
    const c = CLOSE.map((n) => button(s, n)).find(Boolean);
    await page.touchscreen.tap(c.x, c.y);
    await page.waitForTimeout(300);
  }
}

// Fingers through the DevTools protocol: several at once, each with its own id. Every
// call lists all the fingers down; one left out of a move is lifted; touchEnd lifts all.
export async function fingers(touch, type, points) {
  await touch.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([id, x, y]) => ({ id, x, y, radiusX: 6, radiusY: 6, force: 1 })) });
}
