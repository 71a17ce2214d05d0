// SPDX-License-Identifier: MIT
// When things go wrong: no WebAssembly, a failed load, blocked storage, a tab
// sent to the background, no network. The page says what happened instead of
// showing a blank canvas, and the game goes on where it can.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  sharedSession, serve, phone, openGame, freshGame, state, events, frames, liftVeil, untilActive,
  untilRoom, tapRoom, tapOn, playIntoLevel1, setHidden,
} from './harness.mjs';

const session = sharedSession();

/** Opens the page without waiting for the game, which may never come. */
async function openBare(context, query = '?test') {
  const page = await context.newPage();
  await page.goto(session.server.origin + '/' + query);
  return page;
}

async function message(page) {
  const status = page.locator('#status');
  await status.waitFor({ state: 'visible' });
  await page.waitForFunction(() => document.getElementById('status').classList.contains('error'));
  return status.textContent();
}

test('a browser without WebAssembly is told so, and nothing else is loaded', async () => {
  const context = await session.browser.newContext({ ...phone });
  await context.addInitScript(() => {
    delete window.WebAssembly;
  });
  const requested = [];
  context.on('request', (r) => requested.push(new URL(r.url()).pathname));
  const page = await openBare(context);
  assert.match(await message(page), /WebAssembly/);
  assert.equal(await page.locator('#game').isVisible(), false);
  assert.ok(!requested.includes('/skyshot.wasm'));
  await context.close();
});

const failedLoads = [
  ['the code', '**/skyshot.wasm'],
  ['the module script', '**/skyshot.js'],
  ['a sprite', '**/assets/sprites/btn_play.svg'],
  ['the font list', '**/assets/fonts.txt'],
];
for (const [what, pattern] of failedLoads) {
  test(`a failed load of ${what} says so in the page, with a way to try again`, async () => {
    const context = await session.browser.newContext({ ...phone });
    await context.route(pattern, (route) => route.fulfill({ status: 404, body: 'gone' }));
    const page = await openBare(context);
    assert.match(await message(page), /could not be loaded/);
    assert.equal(await page.locator('#game').isVisible(), false);
    assert.equal(await page.locator('#status button').textContent(), 'Reload');
    await context.close();
  });
}

test('with storage blocked the game runs, says progress is kept for the session, and keeps it', async () => {
  const blockStorage = () => {
    Object.defineProperty(window, 'localStorage', {
      configurable: true,
      get() {
        throw new DOMException('The operation is insecure.', 'SecurityError');
      },
    });
  };
  const { context, page } = await freshGame(session.browser, session.server.origin, { init: blockStorage });
  await page.locator('#notice').waitFor({ state: 'visible' });
  assert.match(await page.locator('#notice').textContent(), /cannot be saved.*kept until this page is closed/s);

  await playIntoLevel1(page);
  await page.evaluate(() => {
    window.skyshotDebug.set('BONUS', 300);
    window.skyshotDebug.set('TIMER', 1);
  });
  await page.waitForFunction(() => window.__poll().globals.winOne === 1, null, { timeout: 10000 });
  // Back on the level select, the win of this session is still known.
  assert.equal(await page.evaluate(() => window.skyshotDebug.room('mountains')), true);
  await frames(page, 2);
  const s = await state(page);
  assert.equal(s.globals.lvl2_lock, 1);
  assert.equal(s.globals.star1, 1);
  assert.equal(s.globals.star2, 0, '300 earns one star');
  await context.close();
});

test('with storage full the page says so, keeps the wins, and saves them all once there is room', async () => {
  // localStorage refuses the progress item (as a full one does) until the test frees it.
  const fillStorage = () => {
    window.__storageFull = true;
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.__storageFull && String(key).startsWith('skyshot/scores')) {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      }
      return setItem.call(this, key, value);
    };
  };
  const { context, page } = await freshGame(session.browser, session.server.origin, { init: fillStorage });
  const stored = () => page.evaluate(() => window.localStorage.getItem('skyshot/scores.ini'));
  const win = async (bonus) => {
    await page.evaluate((b) => {
      window.skyshotDebug.set('BONUS', b);
      window.skyshotDebug.set('TIMER', 1);
    }, bonus);
    await page.waitForFunction(() => window.__poll().globals.winOne === 1, null, { timeout: 10000 });
  };

  await playIntoLevel1(page);
  await win(300);
  await page.locator('#notice').waitFor({ state: 'visible' });
  assert.match(await page.locator('#notice').textContent(), /storage .*is full.*kept until this page is closed/s);
  assert.equal(await stored(), null, 'nothing could be stored');

  // Room again: the next save stores this win and the one before it.
  await page.evaluate(() => {
    window.__storageFull = false;
    document.getElementById('notice').hidden = true;
  });
  assert.equal(await page.evaluate(() => window.skyshotDebug.room('lvl1')), true);
  await untilActive(page, 'o_btn_start');
  await tapOn(page, 'o_btn_start');
  await untilActive(page, 'o_pause');
  await win(310);
  await page.locator('#notice').waitFor({ state: 'visible' });
  assert.match(await page.locator('#notice').textContent(), /saved again/);
  const text = await stored();
  assert.match(text, /^star1=1$/m);
  assert.match(text, /^lvl2_lock=1$/m);
  assert.match(text, /^lvl1_score=310$/m);
  await context.close();
});

test('the stored progress keeps every character it holds, NUL and lone surrogates too', async () => {
  // Lines the game cannot read, with what a byte-blind bridge would cut or
  // eat: a NUL, a surrogate without its partner before a line break, a lone
  // low surrogate, characters outside the basic plane.
  const lines = ['[Scores]', '; note\0 here', 'star1=1', '; lone \uD800', 'lvl2_lock=1',
                 '\uDC00', '; 🎯 é ß 中', 'star40=1'];
  const original = lines.join('\n') + '\n';
  const { context, page } = await freshGame(session.browser, session.server.origin, {
    init: (text) => {
      if (!window.sessionStorage.getItem('seeded')) {
        window.sessionStorage.setItem('seeded', '1');
        window.localStorage.setItem('skyshot/scores.ini', text);
      }
    },
    initArg: original,
  });
  await playIntoLevel1(page);
  await page.evaluate(() => {
    window.skyshotDebug.set('BONUS', 300);
    window.skyshotDebug.set('TIMER', 1);
  });
  await page.waitForFunction(() => window.__poll().globals.winOne === 1, null, { timeout: 10000 });
  const text = await page.evaluate(() => window.localStorage.getItem('skyshot/scores.ini'));
  const now = text.split('\n');
  let at = 0;
  for (const line of lines) {
    at = now.indexOf(line, at);
    assert.ok(at >= 0, `line ${JSON.stringify(line)} kept, in its place: ${JSON.stringify(text)}`);
  }
  assert.match(text, /^lvl1_score=300$/m, 'the win was saved');
  await context.close();
});

test('progress written by another tab is seen when a room starts', async () => {
  const { context, page } = await freshGame(session.browser, session.server.origin);
  const lockReads = async () => (await events(page, { clear: true }))
    .filter((e) => e.kind === 'store_read' && e.key === 'lvl2_lock').map((e) => e.value);
  await untilActive(page, 'o_play_btn');
  await tapRoom(page, 500, 450);
  await untilRoom(page, 'seasons');
  await untilActive(page, 'o_play_mountains');
  await tapRoom(page, 200, 260);
  await untilRoom(page, 'mountains');
  await frames(page, 2);
  const first = await lockReads();
  assert.ok(first.length > 0 && first.every((v) => v === 0), `level 2 locked at first (${first})`);

  // Another tab of the game wins level 1 meanwhile.
  await page.evaluate(() =>
    window.localStorage.setItem('skyshot/scores.ini', '[Scores]\nlvl2_lock=1\nstar1=1\n'));
  await tapOn(page, 'back_to_seasons');
  await untilRoom(page, 'seasons');
  await untilActive(page, 'o_play_mountains');
  await tapRoom(page, 200, 260);
  await untilRoom(page, 'mountains');
  await frames(page, 2);
  const again = await lockReads();
  assert.ok(again.length > 0 && again.every((v) => v === 1), `level 2 open now (${again})`);
  assert.equal((await state(page)).globals.star1, 1);
  await context.close();
});

test('a hidden tab stops the game; back, it waits for a tap that is no shot', async () => {
  const { context, page } = await freshGame(session.browser, session.server.origin);
  await playIntoLevel1(page);
  await setHidden(page, true);
  const away = await state(page);
  await page.waitForTimeout(700);
  assert.equal((await state(page)).frame, away.frame, 'no frame runs while hidden');

  await setHidden(page, false);
  await page.locator('#veil').waitFor({ state: 'visible' });
  assert.equal(await page.locator('#veil-text').textContent(), 'TAP TO CONTINUE');
  await page.waitForTimeout(500);
  const veiled = await state(page);
  assert.equal(veiled.frame, away.frame, 'no frame runs under the veil');

  await liftVeil(page);
  await frames(page, 5);
  const back = await state(page);
  assert.equal(back.globals.SHOOTER, away.globals.SHOOTER, 'the tap on the veil cost no shot');
  assert.equal(back.globals.TIMER, away.globals.TIMER);
  await context.close();
});

// Counts the page's requests for an animation frame (window.__frames).
function countFrameRequests() {
  window.__frames = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => {
    window.__frames += 1;
    return ask(f);
  };
}

test('with no gamepad, a paused level and a hidden tab ask for no animation frames', async () => {
  const { context, page } = await freshGame(session.browser, session.server.origin,
                                            { init: countFrameRequests });
  await playIntoLevel1(page);
  const asked = () => page.evaluate(() => window.__frames);
  const inPlay = await asked();
  await page.waitForTimeout(500);
  assert.ok((await asked()) > inPlay, 'a level in play is drawn every animation frame');

  await tapOn(page, 'o_pause');
  await untilActive(page, 'o_play');
  await page.waitForTimeout(500); // the overlay has come to rest
  const paused = await asked();
  const frame = (await state(page)).frame;
  await page.waitForTimeout(1000);
  assert.equal(await asked(), paused, 'a still picture asks for no frame');
  assert.ok((await state(page)).frame > frame, 'the game frames go on meanwhile');

  await setHidden(page, true);
  const hidden = await asked();
  await page.waitForTimeout(1000);
  assert.equal(await asked(), hidden, 'a hidden tab asks for no frame');
  await context.close();
});

test('a phone turned upright stops the level; sideways again, it waits for a tap', async () => {
  const { context, page } = await freshGame(session.browser, session.server.origin);
  await playIntoLevel1(page);
  const landscape = page.viewportSize();
  await frames(page, 40); // the level clock has ticked at least once
  await page.setViewportSize({ width: landscape.height, height: landscape.width });
  await page.locator('#rotate').waitFor({ state: 'visible' });
  const upright = await state(page);
  await page.waitForTimeout(2500); // more than two ticks of the level clock
  const later = await state(page);
  assert.equal(later.globals.TIMER, upright.globals.TIMER, 'the level clock stands still');
  assert.equal(later.frame, upright.frame, 'no frame runs while upright');

  await page.setViewportSize(landscape);
  await page.locator('#rotate').waitFor({ state: 'hidden' });
  await page.locator('#veil').waitFor({ state: 'visible' });
  assert.equal(await page.locator('#veil-text').textContent(), 'TAP TO CONTINUE');
  await page.waitForTimeout(500);
  assert.equal((await state(page)).frame, upright.frame, 'no frame runs under the veil');
  await liftVeil(page);
  await frames(page, 5);
  const back = await state(page);
  assert.equal(back.globals.SHOOTER, upright.globals.SHOOTER, 'the tap on the veil cost no shot');
  await context.close();
});

test('once loaded, the game starts again with no network', async () => {
  const own = await serve(); // this test takes its server away
  const context = await session.browser.newContext({ ...phone });
  const page = await openGame(context, own.origin, '?seed=3');
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The offline copy is complete once the worker is active.
  await page.waitForFunction(async () => {
    const keys = await caches.keys();
    if (keys.length === 0) return false;
    const cache = await caches.open(keys[0]);
    return Boolean(await cache.match('skyshot.wasm')) && Boolean(await cache.match('./'));
  });
  await own.close();
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => typeof window.skyshotState === 'function');
  await liftVeil(page);
  await frames(page, 5);
  assert.equal((await state(page)).room, 'menu');
  await page.waitForFunction(() => window.skyshotDebug === undefined && document.fonts.status === 'loaded');
  assert.equal(await page.locator('#status').isVisible(), false);
  await context.close();
});
