// The web build in Debian's chromium with a phone's profile (touch, landscape 915x412,
// device scale 2.6): from the splash to a running level by taps, a thumb on the
// joystick with a second finger on JUMP, sound after the first tap, the canvas
// following the window, and stored progress across a closed tab and a reload.
// Screenshots go to build-web/shots/.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, buildDir, button, fingers, launch, phone, serve, state, tap, waitFor } from './page.mjs';

const shots = path.resolve(buildDir, '../../shots');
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
  // Drawn at the pixel density (SDL rounds 915 x 2.6 either way).
  assert.ok(Math.abs(menu.canvas[0] - 915 * 2.6) <= 1 && Math.abs(menu.canvas[1] - 412 * 2.6) <= 1, `canvas ${menu.canvas}`);
  await page.screenshot({ path: path.join(shots, 'phone-menu.png') });

  await tap(page, 'GOT IT');
  assert.deepEqual(await page.evaluate(() => prowlTest.contexts()), ['running'], 'sound starts on the first tap');
  assert.ok(await page.evaluate(() => document.fullscreenElement !== null), 'full screen asked for on the first tap');
  await tap(page, 'PLAY');
  await waitFor(page, 'the level', (s) => s.scene === 'GamePlay', 30000);
  const objective = await tap(page, 'PLAY');
  assert.equal(objective.timeScale, 0, 'the objective panel holds the level');
  const running = await waitFor(page, 'the level running', (s) => s.timeScale === 1 && s.joystick && s.player);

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
  assert.ok(Math.abs(resized.canvas[0] - 2080) <= 1 && Math.abs(resized.canvas[1] - 1040) <= 1, `canvas ${resized.canvas}`);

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
