// SPDX-License-Identifier: MIT
// Playing in the browser without a mouse: real key presses (page.keyboard)
// from the menu into level 1, a shot, Esc pausing and resuming; a gamepad (a
// fake behind navigator.getGamepads) doing the same with its stick, A and
// Start; the sound and fullscreen controls, where they stand, and the settings
// that a reload keeps, apart from the progress.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  sharedSession, openGame, liftVeil, state, frames, untilRoom, untilActive, playIntoLevel1, phone,
} from './harness.mjs';

const session = sharedSession();
const desktop = { viewport: { width: 960, height: 540 }, deviceScaleFactor: 1 };

/** The aim as the state line tells it. */
async function aim(page) {
  return (await state(page)).aim;
}

/** Walks the aim with `step` (Tab, a shoulder) until it stands on `object`. */
async function walkTo(page, object, step) {
  const it = await untilActive(page, object);
  for (let i = 0; i < 30; i++) {
    const a = await aim(page);
    if (a.x === it.x && a.y === it.y) return it;
    await step();
  }
  throw new Error(`the aim never reached ${object}`);
}

/** The pause overlay is up (true) or gone (false) within a second or so. */
async function untilOverlay(page, up) {
  await page.waitForFunction(
    (want) => window.__poll().instances.some((i) => i.object === 'o_bg_pause') === want,
    up, { timeout: 5000, polling: 50 });
}

// Until the pause is fully open: the overlay up and the pause button gone. A
// pause key pressed again while that button is pending is a double press,
// which the double-tap guard holds back.
async function untilPaused(page) {
  await page.waitForFunction(() => {
    const objects = window.__poll().instances.map((i) => i.object);
    return objects.includes('o_bg_pause') && !objects.includes('o_pause');
  }, null, { timeout: 5000, polling: 50 });
}

test('the keyboard alone plays from the menu into level 1, shoots, pauses and resumes', async () => {
  const context = await session.browser.newContext(desktop);
  const page = await openGame(context, session.server.origin);
  await page.locator('#veil').waitFor({ state: 'visible' });
  await page.keyboard.press('Space');
  await page.locator('#veil').waitFor({ state: 'hidden' });
  assert.equal((await aim(page)).shown, false, 'the key that lifted the veil did nothing else');

  // Tab walks the aim to each button of the road; a different key takes each.
  const tab = () => page.keyboard.press('Tab');
  const takers = ['Space', 'Enter', 'z', 'Space'];
  await playIntoLevel1(page, async (object, i) => {
    await walkTo(page, object, tab);
    if (i === 0) assert.equal((await aim(page)).shown, true, 'the crosshair shows');
    await page.keyboard.press(takers[i]);
  });
  await frames(page, 5);
  assert.equal((await state(page)).globals.SHOOTER, 20);

  // A held arrow key moves the aim steadily to the right, and no further up or down.
  const before = await aim(page);
  await page.keyboard.down('ArrowRight');
  await frames(page, 4);
  const during = await aim(page);
  await frames(page, 4);
  await page.keyboard.up('ArrowRight');
  const after = await aim(page);
  assert.ok(during.x > before.x && after.x > during.x, `${before.x} -> ${during.x} -> ${after.x}`);
  assert.equal(after.y, before.y);

  await page.keyboard.press('Space');
  await frames(page, 3);
  assert.equal((await state(page)).globals.SHOOTER, 19, 'Space is one shot');

  await page.keyboard.press('Escape');
  await untilPaused(page);
  await page.keyboard.press('Escape');
  await untilOverlay(page, false);
  assert.equal((await state(page)).globals.SHOOTER, 19, 'the pause press and the resume');

  // The mouse moving over the game hides the crosshair.
  await page.mouse.move(300, 300);
  await page.mouse.move(320, 310);
  await page.waitForFunction(() => !window.__poll().aim.shown, null, { timeout: 2000 });
  assert.deepEqual(page.problems, []);
  await context.close();
});

// A gamepad the test holds: window.__pad.press(i), .release(i), .stick(x, y).
function fakePad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = {
    id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    buttons, axes: [0, 0, 0, 0],
  };
  window.__pad = {
    press: (i) => { buttons[i] = { pressed: true, touched: true, value: 1 }; },
    release: (i) => { buttons[i] = { pressed: false, touched: false, value: 0 }; },
    stick: (x, y) => { pad.axes = [x, y, 0, 0]; },
  };
  navigator.getGamepads = () => [pad, null, null, null];
}

test('a gamepad alone plays into level 1, aims with its stick, shoots, pauses and resumes', async () => {
  const context = await session.browser.newContext(desktop);
  await context.addInitScript(fakePad);
  const page = await openGame(context, session.server.origin);
  const A = 0, RB = 5, START = 9;
  // Each button is held over a few animation frames, as fingers do.
  const push = async (i) => {
    await page.evaluate((b) => window.__pad.press(b), i);
    await page.waitForTimeout(80);
    await page.evaluate((b) => window.__pad.release(b), i);
    await page.waitForTimeout(80);
  };
  await page.locator('#veil').waitFor({ state: 'visible' });
  await push(A);
  await page.locator('#veil').waitFor({ state: 'hidden' });

  const shoulder = () => push(RB);
  await playIntoLevel1(page, async (object) => {
    await walkTo(page, object, shoulder);
    await push(A);
  });
  await frames(page, 5);

  // The stick: nothing inside its dead zone, steady motion at full deflection.
  const rest = await aim(page);
  await page.evaluate(() => window.__pad.stick(0.1, -0.1));
  await frames(page, 5);
  assert.deepEqual(await aim(page), rest, 'a resting stick drifts nowhere');
  await page.evaluate(() => window.__pad.stick(0, -1));
  await frames(page, 3);
  await page.evaluate(() => window.__pad.stick(0, 0));
  const up = await aim(page);
  assert.ok(up.y < rest.y - 40, `the stick moved the aim up (${rest.y} -> ${up.y})`);
  assert.equal(up.x, rest.x);

  await push(A);
  await frames(page, 3);
  assert.equal((await state(page)).globals.SHOOTER, 19, 'A is one shot');
  await push(START);
  await untilPaused(page);
  await push(START);
  await untilOverlay(page, false);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('sound, volume, the double-tap guard and fullscreen are remembered over a reload, apart from the progress', async () => {
  const context = await session.browser.newContext(desktop);
  const page = await openGame(context, session.server.origin);
  await page.locator('#veil').waitFor({ state: 'visible' });
  await page.keyboard.press('Space'); // lifts the start veil
  await page.locator('#veil').waitFor({ state: 'hidden' });
  await page.evaluate(() => window.localStorage.setItem('skyshot/scores.ini', '[Scores]\nstar1=1\n'));

  // M mutes, the sound control unmutes and mutes again: the page and the game agree.
  await page.keyboard.press('m');
  assert.equal(await page.evaluate(() => window.skyshotDebug.muted()), true);
  assert.equal(await page.getAttribute('#sound-toggle', 'aria-pressed'), 'true');
  await page.click('#sound-toggle');
  assert.equal(await page.evaluate(() => window.skyshotDebug.muted()), false);
  await page.click('#sound-toggle');
  assert.equal(await page.evaluate(() => window.skyshotDebug.muted()), true);
  // - twice: the volume two steps down, kept with the rest.
  await page.keyboard.press('-');
  await page.keyboard.press('-');
  await untilSettingsSay(page, { volume: 8 });
  await page.click('#fullscreen-toggle');
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 });
  await untilSettingsSay(page, { muted: true, fullscreen: true, tapGuard: true, volume: 8 });
  // G turns the double-tap guard off, and the page keeps that too.
  assert.equal(await page.evaluate(() => window.skyshotDebug.guard()), true, 'the guard starts on');
  await page.keyboard.press('g');
  assert.equal(await page.evaluate(() => window.skyshotDebug.guard()), false);
  await untilSettingsSay(page, { muted: true, fullscreen: true, tapGuard: false, volume: 8 });

  await page.reload();
  await page.waitForFunction(() => typeof window.skyshotDebug === 'object');
  assert.equal(await page.evaluate(() => window.skyshotDebug.muted()), true, 'muted after the reload');
  assert.equal(await page.evaluate(() => window.skyshotDebug.guard()), false, 'the guard off after the reload');
  assert.equal(await page.getAttribute('#sound-toggle', 'aria-pressed'), 'true');
  await page.mouse.click(480, 270); // the first tap may go fullscreen again
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 });
  await untilSettingsSay(page, { muted: true, fullscreen: true, tapGuard: false, volume: 8 });
  await page.keyboard.press('+');
  await untilSettingsSay(page, { volume: 9 });
  assert.equal(await page.evaluate(() => window.localStorage.getItem('skyshot/scores.ini')),
               '[Scores]\nstar1=1\n', 'the settings left the progress alone');

  // Garbled settings: the defaults, and the game starts.
  await page.evaluate(() => window.localStorage.setItem('skyshot/settings', '{"muted": "yes", {{'));
  await page.reload();
  await page.waitForFunction(() => typeof window.skyshotDebug === 'object');
  await liftVeilByClick(page);
  assert.equal(await page.evaluate(() => window.skyshotDebug.muted()), false);
  assert.equal(await page.evaluate(() => window.skyshotDebug.guard()), true);
  // The reload leaves fullscreen at the browser's next rendering step, which
  // a page that asks for no animation frame may not have had yet.
  await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 });
  await frames(page, 5);
  assert.equal((await state(page)).room, 'menu');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a settings save that storage refuses is told on the page and tried again at the next change', async () => {
  const context = await session.browser.newContext(desktop);
  // localStorage refuses the settings item (as a full one does) until the test frees it.
  await context.addInitScript(() => {
    window.__settingsFull = true;
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.__settingsFull && key === 'skyshot/settings') {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      }
      return setItem.call(this, key, value);
    };
  });
  const page = await openGame(context, session.server.origin);
  await liftVeilByClick(page);
  const notice = page.locator('#notice');
  await page.click('#sound-toggle');
  await notice.waitFor({ state: 'visible' });
  assert.match(await notice.textContent(),
               /^Settings cannot be saved \(the browser's storage is full\); they are kept until the page is closed/);
  assert.equal(await page.evaluate(() => window.skyshotDebug.muted()), true, 'kept for this visit');
  assert.equal(await page.evaluate(() => window.localStorage.getItem('skyshot/settings')), null);

  await page.evaluate(() => {
    window.__settingsFull = false;
    document.getElementById('notice').hidden = true;
  });
  await page.click('#sound-toggle');
  await notice.waitFor({ state: 'visible' });
  assert.equal(await notice.textContent(), 'Settings are being saved again.');
  assert.equal(await page.evaluate(() => JSON.parse(window.localStorage.getItem('skyshot/settings')).muted),
               false);
  assert.deepEqual(page.problems, []);
  await context.close();
});

// Waits until the page has kept these settings: it writes them when the
// browser reports a change, which comes at its next rendering step.
async function untilSettingsSay(page, expected) {
  await page.waitForFunction((want) => {
    let kept;
    try {
      kept = JSON.parse(window.localStorage.getItem('skyshot/settings'));
    } catch (e) {
      return false;
    }
    return !!kept && Object.entries(want).every(([k, v]) => kept[k] === v);
  }, expected, { timeout: 5000 });
}

async function liftVeilByClick(page) {
  await page.locator('#veil').waitFor({ state: 'visible' });
  await page.mouse.click(480, 270);
  await page.locator('#veil').waitFor({ state: 'hidden' });
}

// The controls' box in room pixels, through the picture's letterbox.
async function controlsInRoom(page) {
  return page.evaluate(() => {
    const r = document.getElementById('controls').getBoundingClientRect();
    const w = window.innerWidth;
    const h = window.innerHeight;
    const scale = Math.min(w / 960, h / 540);
    const left = (w - 960 * scale) / 2;
    const top = (h - 540 * scale) / 2;
    return {
      x0: (r.left - left) / scale, x1: (r.right - left) / scale,
      y0: (r.top - top) / scale, y1: (r.bottom - top) / scale, width: r.width, height: r.height,
    };
  });
}

test('the sound and fullscreen controls cover no button and work by touch', async () => {
  // A 16:9 window: in the picture's corner, clear of every button of the screens.
  const context = await session.browser.newContext(desktop);
  const page = await openGame(context, session.server.origin);
  await liftVeilByClick(page);
  const box = await controlsInRoom(page);
  assert.ok(box.x0 >= 0 && box.y1 <= 540 && box.width > 0, JSON.stringify(box));
  for (const room of ['menu', 'seasons', 'mountains', 'lvl1']) {
    await page.evaluate((r) => window.skyshotDebug.room(r), room);
    await frames(page, 200);
    const spots = await page.evaluate(() => {
      // every place Tab visits is a button's position
      const seen = [];
      for (let i = 0; i < 30; i++) {
        window.dispatchEvent(new KeyboardEvent('keydown', { code: 'Tab', key: 'Tab' }));
        window.dispatchEvent(new KeyboardEvent('keyup', { code: 'Tab', key: 'Tab' }));
        const a = window.__poll().aim;
        if (seen.some((s) => s.x === a.x && s.y === a.y)) break;
        seen.push({ x: a.x, y: a.y });
      }
      return seen;
    });
    assert.ok(spots.length > 0, room);
    for (const s of spots) {
      // a button reaches at least 30 room pixels around its position
      const clear = s.x + 30 < box.x0 || s.x - 30 > box.x1 || s.y + 30 < box.y0 || s.y - 30 > box.y1;
      assert.ok(clear, `the controls cover the button at ${s.x}, ${s.y} in ${room}`);
    }
  }
  await page.keyboard.press('ArrowDown'); // the crosshair, for a look at the picture
  await frames(page, 3);
  if (process.env.SKYSHOT_SHOTS) await page.screenshot({ path: process.env.SKYSHOT_SHOTS + '/desktop.png' });
  await context.close();

  // A phone wider than the picture: in the bar beside it, and a tap mutes.
  const phoneContext = await session.browser.newContext({ ...phone });
  const phonePage = await openGame(phoneContext, session.server.origin);
  await liftVeil(phonePage);
  const bar = await controlsInRoom(phonePage);
  assert.ok(bar.x1 <= 0, `in the bar left of the picture (${JSON.stringify(bar)})`);
  assert.ok(bar.width >= 40, 'big enough for a finger');
  const sound = await phonePage.locator('#sound-toggle').boundingBox();
  await phonePage.touchscreen.tap(sound.x + sound.width / 2, sound.y + sound.height / 2);
  assert.equal(await phonePage.evaluate(() => window.skyshotDebug.muted()), true);
  assert.equal(await phonePage.getAttribute('#sound-toggle', 'aria-pressed'), 'true');
  if (process.env.SKYSHOT_SHOTS) await phonePage.screenshot({ path: process.env.SKYSHOT_SHOTS + '/phone.png' });
  await phoneContext.close();
});
