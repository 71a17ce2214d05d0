// SPDX-License-Identifier: MIT
// The page itself: it loads cleanly on a phone, shows the menu behind the start
// veil, fits the screen, and asks for landscape when held upright.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  sharedSession, phone, phonePortrait, openGame, state, liftVeil, frames, find, untilRoom,
  untilActive,
} from './harness.mjs';

const session = sharedSession();

test('the page loads with no console errors and shows the menu behind the start veil', async () => {
  const context = await session.browser.newContext({ ...phone });
  const page = await openGame(context, session.server.origin);
  assert.equal(await page.locator('#veil').isVisible(), true);
  assert.equal(await page.locator('#veil-text').textContent(), 'TAP TO START');
  assert.equal(await page.locator('#status').isVisible(), false);

  // Under the veil the game waits: the first picture is there, no frame runs.
  const waiting = await state(page);
  assert.equal(waiting.room, 'menu');
  await page.waitForTimeout(400);
  assert.equal((await state(page)).frame, waiting.frame);

  await liftVeil(page);
  await frames(page, 20);
  const s = await state(page);
  assert.equal(s.room, 'menu');
  assert.ok(find(s, 'o_play_btn')?.active, 'the play button is in the menu');
  assert.ok(s.draws.some((d) => d.kind === 'sprite' && d.object === 'o_play_btn'));

  // Every sprite file and font arrived, and the room is painted, not left black.
  await page.waitForFunction(() => window.skyshotDebug.artReady());
  const pixel = await page.evaluate(() => {
    const c = document.getElementById('game');
    return Array.from(c.getContext('2d').getImageData(c.width / 2, c.height / 2, 1, 1).data);
  });
  assert.ok(pixel[0] + pixel[1] + pixel[2] > 60, `the middle of the room is painted (${pixel})`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the first tap unlocks sound and fullscreen; the canvas fills the window without scrolling', async () => {
  const context = await session.browser.newContext({ ...phone });
  const page = await openGame(context, session.server.origin);
  assert.equal(await page.evaluate(() => window.skyshotDebug.audioState()), 'none');
  await liftVeil(page);
  await page.waitForFunction(() => window.skyshotDebug.audioState() === 'running');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await frames(page, 3);
  assert.equal((await state(page)).room, 'menu');

  const layout = await page.evaluate(() => {
    const c = document.getElementById('game').getBoundingClientRect();
    return {
      canvas: [c.width, c.height],
      window: [window.innerWidth, window.innerHeight],
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      touchAction: getComputedStyle(document.body).touchAction,
      viewport: document.querySelector('meta[name=viewport]').content,
    };
  });
  assert.deepEqual(layout.canvas, layout.window);
  assert.deepEqual(layout.scroll, layout.window, 'nothing to scroll');
  assert.equal(layout.touchAction, 'none');
  assert.match(layout.viewport, /user-scalable=no/);
  await context.close();
});

test('held upright, a phone shows the hint to turn it; sideways it does not', async () => {
  for (const [device, shown] of [[phonePortrait, true], [phone, false]]) {
    const context = await session.browser.newContext({ ...device });
    const page = await openGame(context, session.server.origin);
    assert.equal(await page.locator('#rotate').isVisible(), shown);
    if (shown) assert.match(await page.locator('#rotate').textContent(), /sideways/);
    await context.close();
  }
});

test('a mouse click in a window of another shape lands through the letterbox', async () => {
  // 1000 x 900: bars above and below the room.
  const context = await session.browser.newContext({ viewport: { width: 1000, height: 900 } });
  const page = await openGame(context, session.server.origin);
  await page.locator('#veil').click();
  await untilActive(page, 'o_play_btn');
  // A mouse is a desktop: the first click leaves the window as it is.
  assert.equal(await page.evaluate(() => document.fullscreenElement), null);
  // The bar above the room is no part of it: a click there reaches nothing.
  await page.mouse.click(500, 20);
  await frames(page, 40);
  assert.equal((await state(page)).room, 'menu');
  await tapRoomByMouse(page, 500, 450);
  await untilRoom(page, 'seasons');
  assert.deepEqual(page.problems, []);
  await context.close();
});

async function tapRoomByMouse(page, x, y) {
  const [px, py] = await page.evaluate(([rx, ry]) => {
    const rect = document.getElementById('game').getBoundingClientRect();
    const scale = Math.min(rect.width / 960, rect.height / 540);
    return [rect.left + (rect.width - 960 * scale) / 2 + rx * scale,
            rect.top + (rect.height - 540 * scale) / 2 + ry * scale];
  }, [x, y]);
  await page.mouse.click(px, py);
}
