// SPDX-License-Identifier: MIT
// Playing in the browser by taps: into level 1, a bird shot, one shot per tap
// whatever the pointer, a won level that the next visit still knows, and a
// link that opens its page in a new window.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  sharedSession, freshGame, state, events, frames, untilRoom, untilActive,
  tapRoom, tapOn, playIntoLevel1, followRoad, pickBird, liftVeil,
} from './harness.mjs';

const session = sharedSession();

test('taps lead from the menu into level 1 and start play', async () => {
  const { context, page } = await freshGame(session.browser, session.server.origin);
  const started = await playIntoLevel1(page);
  const s = await state(page);
  assert.equal(s.room, 'lvl1');
  assert.ok(s.frame >= started + 180, 'the start button waited out the loading countdown');
  assert.equal(s.globals.SHOOTER, 20);
  assert.equal(s.globals.TIMER, 30);
  const all = await events(page);
  const rooms = all.filter((e) => e.kind === 'room').map((e) => e.name);
  assert.deepEqual(rooms, ['menu', 'seasons', 'mountains', 'lvl1']);
  // The loading screen's rectangle ad sat left of the middle of the window's
  // width, as wide as the page says the display is.
  const width = await page.evaluate(() => window.innerWidth);
  const shown = all.find((e) => e.kind === 'ad_show' && e.slot === 1);
  assert.ok(shown, 'the loading screen showed its ad');
  assert.equal(shown.x, width / 2 - 180);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the loading screen draws the house ad where the game put it', async () => {
  const { context, page } = await freshGame(session.browser, session.server.origin);
  await page.evaluate(() => window.skyshotDebug.room('lvl1'));
  await frames(page, 10);
  const shown = (await events(page)).find((e) => e.kind === 'ad_show' && e.slot === 1);
  assert.ok(shown);
  const [inside, outside] = await page.evaluate(([x, y]) => {
    const c = document.getElementById('game');
    const ratio = c.width / c.clientWidth;
    const at = (px, py) =>
      Array.from(c.getContext('2d').getImageData(Math.round(px * ratio), Math.round(py * ratio), 1, 1).data);
    return [at(x + 20, y + 8), at(x - 20, y + 8)];
  }, [shown.x, shown.y]);
  // The placeholder's dark blue, nearly opaque over the sky.
  const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 16);
  assert.ok(near(inside.slice(0, 3), [28, 36, 64]), `the placeholder's dark blue (${inside})`);
  assert.notDeepEqual(outside.slice(0, 3), inside.slice(0, 3), 'and only there');
  await context.close();
});

test('a tap on a plane costs points and buzzes the phone', async () => {
  const recordBuzz = () => {
    window.__buzz = [];
    navigator.vibrate = (ms) => {
      window.__buzz.push(ms);
      return true;
    };
  };
  const { context, page } = await freshGame(session.browser, session.server.origin, { init: recordBuzz });
  await playIntoLevel1(page);
  await page.evaluate(() => window.skyshotDebug.set('BONUS', 400));
  let hit = false;
  for (let tries = 0; tries < 5 && !hit; tries++) {
    await page.evaluate(() => window.skyshotDebug.create('o_plane', 300, 300));
    const plane = (await state(page)).instances.filter((i) => i.object === 'o_plane' && i.active).pop();
    await tapRoom(page, plane.x, plane.y);
    await frames(page, 3);
    hit = (await state(page)).globals.BONUS < 400;
  }
  assert.ok(hit, 'the plane was hit');
  assert.equal((await state(page)).globals.BONUS, 250);
  const haptics = (await events(page)).filter((e) => e.kind === 'haptic').map((e) => e.id);
  assert.deepEqual(haptics, [44]);
  assert.equal((await page.evaluate(() => window.__buzz)).length, 1);
  await context.close();
});

// Logs every start and stop of a Web Audio source, numbered by source.
function recordSources() {
  window.__audio = [];
  const proto = AudioBufferSourceNode.prototype;
  const { start, stop } = proto;
  let count = 0;
  const tag = (node) => node.__n || (node.__n = ++count);
  proto.start = function (...args) {
    window.__audio.push('start ' + tag(this));
    return start.apply(this, args);
  };
  proto.stop = function (...args) {
    window.__audio.push('stop ' + tag(this));
    return stop.apply(this, args);
  };
}

test('a tap on a bird raises the score; every tap is one shot, by finger or mouse, on one sound channel', async () => {
  const { context, page } = await freshGame(session.browser, session.server.origin, { init: recordSources });
  await playIntoLevel1(page);

  // Two shots in a row on the one channel: the second cuts the first off.
  await page.evaluate(() => {
    window.__audio = [];
  });
  await tapRoom(page, 300, 60);
  await tapRoom(page, 600, 60);
  await frames(page, 3);
  const played = await page.evaluate(() => window.__audio);
  const first = played[0]?.split(' ')[1];
  assert.ok(first, `a sound started (${played})`);
  const second = played.find((e) => e.startsWith('start ') && !e.endsWith(' ' + first));
  assert.ok(second, `a second sound started (${played})`);
  assert.ok(played.indexOf('stop ' + first) >= 0 &&
            played.indexOf('stop ' + first) < played.indexOf(second),
            `the first sound stopped before the second began (${played})`);

  // The empty sky above the flight band: one tap, one shot, for both pointers.
  let before = (await state(page)).globals.SHOOTER;
  await tapRoom(page, 480, 60);
  await frames(page, 3);
  let after = (await state(page)).globals.SHOOTER;
  assert.equal(after, before - 1, 'a finger tap costs exactly one shot');
  const box = await page.locator('#game').boundingBox();
  const scale = Math.min(box.width / 960, box.height / 540);
  await page.mouse.click(box.x + (box.width - 960 * scale) / 2 + 480 * scale,
                         box.y + (box.height - 540 * scale) / 2 + 60 * scale);
  await frames(page, 3);
  before = after;
  after = (await state(page)).globals.SHOOTER;
  assert.equal(after, before - 1, 'a mouse click costs exactly one shot');

  // Shoot at birds until one is hit: the first ones come a few seconds into
  // the level, and they move on between a look and a tap.
  const start = (await state(page)).globals.BONUS;
  let score = start;
  for (let tries = 0; tries < 80 && score <= start; tries++) {
    const s = await state(page);
    const bird = pickBird(s);
    if (!bird) {
      await frames(page, 5);
      continue;
    }
    await tapRoom(page, bird.x, bird.y);
    await frames(page, 3);
    score = (await state(page)).globals.BONUS;
  }
  assert.ok(score > start, `a bird was hit: score ${start} -> ${score}`);
  const sounds = (await events(page)).filter((e) => e.kind === 'sound').map((e) => e.id);
  assert.ok(sounds.includes(1), 'shots sound');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a won level stays won after the page is loaded again', async () => {
  const { context, page } = await freshGame(session.browser, session.server.origin);
  await playIntoLevel1(page);
  // Three stars' worth of score and the last tick of the clock: the clock
  // ends the level and the judgement writes the progress file.
  assert.equal(await page.evaluate(() => window.skyshotDebug.set('BONUS', 460)), true);
  assert.equal(await page.evaluate(() => window.skyshotDebug.set('TIMER', 1)), true);
  await page.waitForFunction(() => window.__poll().globals.winOne === 1, null, { timeout: 10000 });
  const writes = (await events(page)).filter((e) => e.kind === 'store_write')
    .map((e) => `${e.key}=${e.value}`);
  for (const key of ['star1=1', 'star2=1', 'star3=1', 'lvl2_lock=1', 'lvl1_score=460']) {
    assert.ok(writes.includes(key), `${key} written (${writes})`);
  }
  const saved = await page.evaluate(() => window.localStorage.getItem('skyshot/scores.ini'));
  assert.match(saved, /^\[Scores\]$/m);
  assert.match(saved, /^lvl2_lock=1$/m);

  await page.reload();
  await page.waitForFunction(() => typeof window.skyshotState === 'function');
  await liftVeil(page);
  await followRoad(page, 'mountains');
  await frames(page, 2);
  const s = await state(page);
  assert.equal(s.globals.lvl2_lock, 1, 'the level select read level 2 as open');
  assert.equal(s.globals.star1, 1);
  // Level 2 is open: its button leads into it.
  await tapOn(page, 'o_play_m_night');
  await untilRoom(page, 'lvl2');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a link tap opens its page in a new window, without a way back to the game', async () => {
  const { context, page } = await freshGame(session.browser, session.server.origin);
  const address = process.env.SKYSHOT_FACEBOOK_URL || 'https://facebook.example.com/skyshot';
  // No outside host is reached: the page opened is answered here.
  await context.route(/^https?:\/\/(?!127\.0\.0\.1)/, (route) =>
    route.fulfill({ contentType: 'text/html', body: '<title>elsewhere</title>' }));
  const popup = context.waitForEvent('page');
  await tapOn(page, 'o_go_FB');
  const opened = await popup;
  await opened.waitForLoadState();
  assert.equal(opened.url(), address);
  assert.equal(await opened.evaluate(() => window.opener), null);
  const urls = (await events(page)).filter((e) => e.kind === 'url').map((e) => e.url);
  assert.deepEqual(urls, [address]);
  // The game goes on in its own page.
  await frames(page, 5);
  assert.equal((await state(page)).room, 'menu');
  assert.deepEqual(page.problems, []);
  await context.close();
});
