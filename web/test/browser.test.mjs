// The web build in Debian's chromium with a phone's profile (touch, landscape 915x412,
// device scale 2.6): from the splash to a running level by taps, a thumb on the
// joystick with a second finger on JUMP, sound after the first tap, the canvas
// following the window and the quality, no key hints on touch, stored progress across
// a closed tab and a reload and across two tabs, a hidden tab and a lost WebGL context,
// the upright prompt, bad address options, installability, compression and cache headers,
// an offline reload, and quitting. Screenshots go to build-web/shots/.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, buildDir, button, fingers, launch, persistentPhone, phone, serve, state, tap, waitFor } from './page.mjs';

const shots = path.resolve(buildDir, '../shots');
mkdirSync(shots, { recursive: true });
let server, browser, url;

before(async () => {
  server = await serve();
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The pixel density the canvas is drawn at, by quality: HIGH the screen's own.
const densityCap = (quality) => (quality >= 5 ? Infinity : quality >= 3 ? 1.5 : 1);
const dist = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
const seconds = (mmss) => { const [m, s] = mmss.split(':').map(Number); return m * 60 + s; };

test('a phone taps from the splash into a level and walks the cat', async () => {
  const { page, problems, touch } = await phone(browser);
  // Interstitials off: the taps below are the game's own screens.
  await page.goto(url + '?args=--ads%20off');

  const first = await waitFor(page, 'the first frame', (s) => s.scene !== '', 30000);
  assert.equal(first.scene, 'Splash');
  const menu = await waitFor(page, 'the menu', (s) => s.scene === 'MainMenu', 15000);
  assert.deepEqual(menu.window, [915, 412], 'the canvas fills the phone\'s window');
  // Drawn at the pixel density, capped by quality (SDL rounds either way).
  const density = Math.min(2.6, densityCap(menu.quality));
  assert.ok(Math.abs(menu.canvas[0] - 915 * density) <= 1 && Math.abs(menu.canvas[1] - 412 * density) <= 1, `canvas ${menu.canvas}`);
  await page.screenshot({ path: path.join(shots, 'phone-menu.png') });

  await tap(page, 'GOT IT');
  assert.deepEqual(await page.evaluate(() => prowlTest.contexts()), ['running'], 'sound starts on the first tap');
  assert.ok(await page.evaluate(() => document.fullscreenElement !== null), 'full screen asked for on the first tap');
  await tap(page, 'PLAY');
  await waitFor(page, 'the level', (s) => s.scene === 'GamePlay', 30000);
  const objective = await tap(page, 'PLAY');
  assert.equal(objective.timeScale, 0, 'the objective panel holds the level');
  assert.ok(objective.texts.some((t) => /stick/.test(t)), 'the level\'s hint speaks of the stick');
  await page.screenshot({ path: path.join(shots, 'phone-objective.png') });
  const running = await waitFor(page, 'the level running', (s) => s.timeScale === 1 && s.joystick && s.player);
  // A touch screen: no key in any caption or text.
  const keyed = running.texts.filter((t) => /\([A-Z0-9]\)|\((Shift|WASD|Space)\)|[Pp]ress [A-Z0-9]\b|  (Space|Shift|[A-Z0-9])\b/.test(t));
  assert.deepEqual(keyed, [], 'no key hints on touch');
  assert.ok(running.texts.includes('BITE') && running.texts.includes('JUMP'), `captions: ${running.texts}`);

  // A thumb drags the joystick forward and holds it; a second finger taps RUN meanwhile.
  const [jx, jy] = running.joystick;
  const start = running.player;
  await fingers(touch, 'touchStart', [[1, jx, jy]]);
  for (let i = 1; i <= 6; i++) {
    await fingers(touch, 'touchMove', [[1, jx, jy - 12 * i]]);
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(1500);
  const walked = await state(page);
  await page.screenshot({ path: path.join(shots, 'phone-level.png') });
  assert.ok(dist(start, walked.player) > 1.5, `the cat walked: from ${start} to ${walked.player}`);

  // The countdown runs.
  const t1 = seconds(walked.countdown);
  const later = await waitFor(page, '2.5 s of game time', (st) => st.time > walked.time + 2.5, 20000);
  assert.ok(seconds(later.countdown) < t1, `countdown ${walked.countdown} -> ${later.countdown}`);
  assert.ok(dist(walked.player, later.player) > 1, 'the thumb still walks the cat');

  // A second finger goes down on PAUSE while the thumb stays on the joystick: the cat
  // walks on, and PAUSE opens when the fingers lift.
  const pause = button(later, 'PAUSEBTN');
  assert.ok(pause, 'PAUSE is on screen');
  await fingers(touch, 'touchStart', [[1, jx, jy - 72], [2, pause.x, pause.y]]);
  await page.waitForTimeout(700);
  const both = await state(page);
  assert.ok(dist(later.player, both.player) > 0.3, 'the thumb walks the cat with a second finger down');
  assert.equal(both.timeScale, 1);
  await fingers(touch, 'touchEnd', []);
  const paused = await waitFor(page, 'the pause panel', (st) => st.timeScale < 0.1, 5000);
  assert.ok(paused.timeScale > 0, 'paused, not frozen');
  await page.screenshot({ path: path.join(shots, 'phone-paused.png') });

  // The window turns smaller: the canvas follows it.
  await page.setViewportSize({ width: 800, height: 400 });
  const resized = await waitFor(page, 'the canvas to follow', (s) => s.window[0] === 800, 5000);
  assert.deepEqual(resized.window, [800, 400]);
  assert.ok(Math.abs(resized.canvas[0] - 800 * density) <= 1 && Math.abs(resized.canvas[1] - 400 * density) <= 1, `canvas ${resized.canvas}`);

  assert.deepEqual(problems, []);
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  await page.context().close();
});

test('progress a finished level stored survives a closed tab and a reload', async () => {
  // A browser of its own: one that went full screen for the test above draws no new tab.
  const own = await launch();
  const context = await own.newContext(PHONE);
  const problems = [];
  const watch = (page) => {
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    page.on('pageerror', (e) => problems.push(e.message));
  };
  // The game's own bot finishes level 1 in this tab, without drawing.
  const botStart = Date.now();
  const bot = await context.newPage();
  watch(bot);
  await bot.goto(url + '?args=' + encodeURIComponent('--headless --autoplay --levels 1-1 --ads off --seed 3'));
  await bot.waitForFunction(() => prowlTest.marks.exited !== undefined && prowlTest.store.syncs > 0 && !prowlTest.syncing, null, { timeout: 60000 });
  assert.equal(await bot.evaluate(() => prowlTest.marks.exitCode), 0, 'the bot completed level 1');
  console.log(`# the bot finished level 1 in ${Date.now() - botStart} ms`);
  await bot.close();

  // A new tab finds level 2 open; so does the same tab after a reload.
  const page = await context.newPage();
  watch(page);
  await page.goto(url);
  let s = await waitFor(page, 'the menu', (st) => st.scene === 'MainMenu', 30000);
  assert.equal(s.unlocked, 2);
  assert.equal(s.prevLevel, 1);
  await page.reload();
  s = await waitFor(page, 'the menu after a reload', (st) => st.scene === 'MainMenu', 30000);
  assert.equal(s.unlocked, 2);
  assert.deepEqual(problems, []);
  await own.close();
});

// From the menu to a running level 1 by taps.
async function toRunningLevel(page) {
  await waitFor(page, 'the menu', (s) => s.scene === 'MainMenu', 30000);
  await tap(page, 'GOT IT');
  await tap(page, 'PLAY');
  await waitFor(page, 'the level', (s) => s.scene === 'GamePlay', 30000);
  await tap(page, 'PLAY');
  return waitFor(page, 'the level running', (s) => s.timeScale === 1 && s.joystick);
}
const visible = (page, id) => page.evaluate((i) => getComputedStyle(document.getElementById(i)).display !== 'none', id);
const noticeText = (page) => page.evaluate(() => document.getElementById('notice').innerText);

test('a hidden tab pauses the level and silences it; a lost context pauses, comes back and draws on', async () => {
  const own = await launch();
  const { page, problems } = await phone(own);
  await page.goto(url + '?args=--ads%20off');
  await toRunningLevel(page);
  assert.equal(await state(page).then((s) => s.touch), true, 'a touch screen plays in touch mode');

  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hidden = await waitFor(page, 'the pause panel', (s) => s.timeScale < 0.1, 5000);
  assert.ok(button(hidden, 'RESUME') || hidden.buttons.some((b) => /resume/i.test(b.name)), 'the pause panel is open');
  await page.waitForFunction(() => prowlTest.contexts().every((c) => c !== 'running'), null, { timeout: 5000 });
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(500);
  assert.ok((await state(page)).timeScale < 0.1, 'back in the tab the pause panel waits');

  // The context goes: the notice shows, nothing is drawn; it comes back: drawing goes on.
  await page.evaluate(() => { window.loseIt = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context'); loseIt.loseContext(); });
  await page.waitForFunction(() => prowlTest.lost.count === 1, null, { timeout: 5000 });
  assert.ok(await visible(page, 'notice'), 'a notice over the lost picture');
  const during = await state(page);
  await page.waitForTimeout(400);
  assert.equal((await state(page)).drawn, during.drawn, 'nothing drawn while lost');
  await page.evaluate(() => loseIt.restoreContext());
  await page.waitForFunction(() => prowlTest.lost.restored === 1, null, { timeout: 5000 });
  const after = await waitFor(page, 'frames after the restore', (s) => s.drawn > during.drawn + 10, 10000);
  assert.ok(!(await visible(page, 'notice')), 'the notice goes with the restore');
  await page.screenshot({ path: path.join(shots, 'phone-restored.png') });
  assert.equal(after.scene, 'GamePlay');
  assert.deepEqual(problems, []);
  await own.close();
});

test('upright, the phone asks to be turned', async () => {
  const own = await launch();
  const context = await own.newContext({ ...PHONE, viewport: { width: 412, height: 915 } });
  const page = await context.newPage();
  await page.goto(url + '?args=--ads%20off');
  await waitFor(page, 'the first frame', (s) => s.scene !== '', 30000);
  assert.ok(await visible(page, 'turn'), 'the turn prompt shows');
  await page.screenshot({ path: path.join(shots, 'phone-upright.png') });
  await page.setViewportSize({ width: 915, height: 412 });
  await page.waitForTimeout(300);
  assert.ok(!(await visible(page, 'turn')), 'landscape: the game');
  await own.close();
});

test('a bad option from the address is shown on the page with a way to start without it', async () => {
  const own = await launch();
  const context = await own.newContext(PHONE);
  const cases = [
    ['--no-such-option', /prowl: .*--no-such-option/],
    ['--size 99999x99999', /--size|too large/],
    ['--scene Nowhere', /prowl|Nowhere/],
    ['--data-dir /elsewhere', /prowl: --data-dir is not taken from the address/],
    ['--screenshot=/tmp/x.png', /prowl: --screenshot is not taken from the address/],
  ];
  for (const [args, expected] of cases) {
    const page = await context.newPage();
    await page.goto(url + '?args=' + encodeURIComponent(args));
    await page.waitForFunction(() => getComputedStyle(document.getElementById('notice')).display !== 'none', null, { timeout: 30000 });
    assert.match(await noticeText(page), expected, args);
    const href = await page.evaluate(() => document.querySelector('#notice-actions a').getAttribute('href'));
    assert.equal(href, '/', `${args}: the link starts without options`);
    await page.close();
  }
  await own.close();
});

test('installable, sent compressed with cache headers, and an offline reload reaches the menu', async () => {
  const context = await persistentPhone();
  const page = context.pages()[0] || await context.newPage();
  const headers = {};
  page.on('response', (r) => { headers[new URL(r.url()).pathname] = r.headers(); });
  await page.goto(url + '?args=--ads%20off');
  await waitFor(page, 'the menu', (s) => s.scene === 'MainMenu', 30000);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const wasm = Object.keys(headers).find((p) => /^\/prowl\.[0-9a-f]{12}\.wasm$/.test(p));
  assert.ok(wasm, 'the wasm has a content-hashed name');
  assert.match(headers[wasm]['content-encoding'] || '', /^(br|gzip)$/);
  assert.match(headers[wasm]['cache-control'], /immutable/);
  assert.equal(headers['/']['cache-control'], 'no-cache');

  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await waitFor(page, 'the menu offline', (s) => s.scene === 'MainMenu', 30000);
  await context.close();
});

// One save shared by tabs: whether or not the browser has Web Locks, a tab left open
// never writes its old copy over a level finished in another.
test('two tabs never lose a finished level', async () => {
  const cases = [
    { name: 'with Web Locks: the second tab takes over, the first stops', locks: true },
    { name: 'without Web Locks: the stale tab\'s write is refused', locks: false },
  ];
  for (const c of cases) {
    const own = await launch();
    const context = await own.newContext(PHONE);
    if (!c.locks) await context.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
    const a = await context.newPage();
    await a.goto(url + '?args=--ads%20off');
    await waitFor(a, 'tab A on the menu', (s) => s.scene === 'MainMenu', 30000);

    const b = await context.newPage();
    await b.goto(url + '?args=' + encodeURIComponent('--headless --autoplay --levels 1-1 --ads off --seed 3'));
    if (c.locks) {
      await b.waitForFunction(() => /open in another tab/.test(document.getElementById('notice').innerText), null, { timeout: 10000 });
      await b.click('#notice-actions button');
      await a.waitForFunction(() => prowlTest.stopped, null, { timeout: 10000 });
      assert.match(await noticeText(a), /another tab/, c.name);
    }
    await b.waitForFunction(() => prowlTest.marks.exited !== undefined && prowlTest.store.syncs > 0 && !prowlTest.syncing, null, { timeout: 60000 });
    assert.equal(await b.evaluate(() => prowlTest.marks.exitCode), 0, c.name + ': the bot completed level 1');
    await b.close();

    // Tab A, still on its old copy, stores what it has (as when it hides).
    await a.bringToFront();
    await a.evaluate(() => prowlTest.flush());
    await a.waitForTimeout(500);
    if (!c.locks) {
      assert.equal(await a.evaluate(() => prowlTest.store.refused), 1, c.name);
      assert.ok(await a.evaluate(() => prowlTest.stopped), c.name + ': the stale tab stops');
    }
    await a.close();

    const fresh = await context.newPage();
    await fresh.goto(url);
    const s = await waitFor(fresh, 'a fresh tab on the menu', (st) => st.scene === 'MainMenu', 30000);
    assert.equal(s.unlocked, 2, c.name + ': level 2 stays open');
    await own.close();
  }
});

test('quitting on the web thanks the player and PLAY AGAIN starts the game again', async () => {
  const own = await launch();
  const { page, problems } = await phone(own);
  await page.goto(url + '?args=--ads%20off');
  await waitFor(page, 'the menu', (s) => s.scene === 'MainMenu', 30000);
  await tap(page, 'GOT IT');
  await page.waitForTimeout(800);
  await page.screenshot({ path: path.join(shots, 'phone-menu-open.png') });
  await tap(page, 'QUIT BUTTON');
  await tap(page, 'EXIT YES');
  await page.waitForFunction(() => /Thanks for playing/.test(document.getElementById('notice').innerText), null, { timeout: 10000 });
  await page.screenshot({ path: path.join(shots, 'phone-quit.png') });
  await page.click('#notice-actions button');
  await waitFor(page, 'the menu again', (s) => s.scene === 'MainMenu', 30000);
  assert.deepEqual(problems, []);
  await own.close();
});
