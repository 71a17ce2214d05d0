// SPDX-License-Identifier: MIT
// The first load on a slow link: a progress bar that tells the share of bytes
// loaded, "TAP TO START" only over a menu drawn with all of its art, and a
// file that does not come said so with a way to try again that recovers. The
// figures of the throttled load are printed (they are judged by eye and in
// bench/web/measure.mjs, not here).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedSession, serve, phone, throttledLoad } from './harness.mjs';

const session = sharedSession();

test('on a slow link the bar advances, and TAP TO START waits for the menu\'s art', async () => {
  const seen = await throttledLoad(session.browser, session.server.origin);
  const kb = (n) => (n / 1024).toFixed(1) + ' KB';
  console.log(`first load at 1.6 Mbit/s: menu fully drawn after ${(seen.completeMs / 1000).toFixed(2)} s, ` +
              `${kb(seen.menuBytes)} in ${seen.requests} requests; everything ${kb(seen.allBytes)}`);

  const shares = seen.progress.map((p) => p.share);
  for (let i = 1; i < shares.length; i++) {
    assert.ok(shares[i] >= shares[i - 1], `the bar went back: ${shares.join(' ')}`);
  }
  const between = new Set(shares.filter((s) => s > 0 && s < 100));
  assert.ok(between.size >= 5, `the bar should advance in steps, showed: ${shares.join(' ')}`);
  assert.equal(shares[shares.length - 1], 100);

  assert.equal(seen.veilText, 'TAP TO START');
  assert.equal(seen.completeAtVeil, true, 'TAP TO START came before the menu was drawn with all its art');
  assert.equal(seen.statusAtVeil, false, 'the loading screen still covered the game');
  assert.ok(seen.veilAt >= seen.completeMs);
});

// Each of these fails once; the retry fetches it again and the game comes up.
const flaky = [
  ['the code', '/skyshot.wasm'],
  ['a font', '/assets/fonts/LeagueSpartan-ExtraBold.woff2'],
  ['a sprite of the menu', '/assets/sprites/logo.svg'],
];
for (const [what, file] of flaky) {
  test(`when ${what} fails to load, the page says which and its retry recovers`, async () => {
    let failures = 0;
    const server = await serve(undefined, {
      fail: (pathname) => pathname === file && failures++ === 0,
    });
    const context = await session.browser.newContext({ ...phone });
    try {
      const page = await context.newPage();
      await page.goto(server.origin + '/?test&nosw');
      await page.waitForFunction(() => document.getElementById('status').classList.contains('error'));
      const text = await page.locator('#status-text').textContent();
      assert.match(text, new RegExp(file.replace(/^.*\//, '').replace('.', '\\.')));
      assert.equal(await page.locator('#veil').isVisible(), false);
      assert.equal(await page.locator('#progress').isVisible(), false);
      await page.locator('#status button').click();
      await page.locator('#veil').waitFor({ state: 'visible', timeout: 30000 });
      assert.equal(await page.locator('#veil-text').textContent(), 'TAP TO START');
      assert.equal(await page.locator('#status').isVisible(), false);
      assert.equal(await page.evaluate(() => performance.getEntriesByName('skyshot-complete-frame').length), 1);
      assert.equal(failures, 2, 'the file was asked for once more, and only once');
    } finally {
      await context.close();
      await server.close();
    }
  });
}
