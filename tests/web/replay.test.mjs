// SPDX-License-Identifier: MIT
// A replay is one file for every shell: the page and the native sim play the
// same won level (tests/scripts/level1_replay.script), and each checks the
// other's replay. The page's run, taken as the text its links carry, verifies
// with `skyshot-sim --verify`; the sim's kept replays/lvl1.replay verifies in
// the page's own game. A changed letter is refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { sharedSession, phone, openGame } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const scriptFile = path.resolve(here, '../scripts/level1_replay.script');
const simPath = process.env.SKYSHOT_SIM || path.resolve(here, '../../build/bin/skyshot-sim');
const kSeed = 7;
const session = sharedSession();

/** The script's commands as word lists, comments and blank lines left out. */
const commands = readFileSync(scriptFile, 'utf8').split(/\r?\n/)
  .map((l) => l.trim().split(/\s+/).filter((w) => w !== ''))
  .filter((w) => w.length > 0 && !w[0].startsWith('#'));

/** Base64url without padding, as the game writes a replay into an address. */
const toText = (bytes) => Buffer.from(bytes).toString('base64url');

/** The sim plays the script (after the frame the page runs first); its kept replay's bytes. */
function simReplay(dir) {
  const save = path.join(dir, 'save');
  const sim = spawnSync(simPath, ['--seed', String(kSeed), '--save-dir', save],
    { input: 'step\n' + commands.map((w) => w.join(' ')).join('\n') + '\n', encoding: 'utf8' });
  assert.equal(sim.status, 0, sim.stderr);
  return readFileSync(path.join(save, 'replays', 'lvl1.replay'));
}

test('a replay recorded in the page verifies natively, and one recorded natively in the page', async () => {
  assert.ok(existsSync(simPath), `no ${simPath}: run 'make build' (or set SKYSHOT_SIM)`);
  const dir = mkdtempSync(path.join(tmpdir(), 'skyshot-replay-'));
  const context = await session.browser.newContext({ ...phone });
  try {
    // The page plays the level; its game hands the run on at the judgement.
    const page = await openGame(context, session.server.origin, `?test&seed=${kSeed}`);
    const pageRun = await page.evaluate((list) => {
      const debug = window.skyshotDebug;
      for (const [cmd, ...args] of list) {
        const n = args.map(Number);
        if (cmd === 'step') debug.step(args.length ? n[0] : 1);
        else if (cmd === 'room') debug.room(args[0]);
        else if (cmd === 'tap') { debug.press(n[0], n[1]); debug.release(n[0], n[1]); }
        else throw new Error(`the page cannot play '${cmd}'`);
      }
      return debug.lastRun();
    }, commands);
    assert.ok(pageRun.length > 100, 'the page finished a run');
    const pageFile = path.join(dir, 'from-the-page.replay');
    writeFileSync(pageFile, Buffer.from(pageRun, 'base64url'));
    const native = spawnSync(simPath, ['--verify', pageFile], { encoding: 'utf8' });
    assert.equal(native.status, 0, `the page's replay verifies natively: ${native.stdout}${native.stderr}`);
    const checked = JSON.parse(native.stdout);
    assert.equal(checked.verified, true);
    assert.equal(checked.level, 1);
    assert.ok(checked.stars >= 1, `won (${native.stdout})`);

    // The sim plays the same script and keeps its run.
    const simBytes = simReplay(dir);
    assert.equal(toText(simBytes), pageRun, 'one game, one replay, byte for byte');
    const inPage = await page.evaluate((text) => window.skyshotDebug.verify(text), toText(simBytes));
    assert.equal(inPage.verified, true, JSON.stringify(inPage));
    assert.equal(inPage.score, checked.score);
    assert.equal(inPage.stars, checked.stars);

    // A changed letter of the link is refused in the page, never verified.
    const i = Math.floor(pageRun.length / 2);
    const changed = pageRun.slice(0, i) + (pageRun[i] === 'A' ? 'B' : 'A') + pageRun.slice(i + 1);
    const refused = await page.evaluate((text) => window.skyshotDebug.verify(text), changed);
    assert.equal(refused.verified, false);
    assert.match(refused.problem, /damaged/);
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a link with a replay in its fragment opens watching it; a damaged one says so', async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'skyshot-link-'));
  const context = await session.browser.newContext({ ...phone });
  try {
    const text = toText(simReplay(dir));
    const page = await openGame(context, session.server.origin, `?test&seed=${kSeed}#replay=${text}`);
    assert.equal(await page.locator('#notice').isVisible(), false, 'the link is sound');
    await page.locator('#veil').click();  // the tap that starts the page starts the watching
    await page.waitForFunction(() => window.skyshotDebug.watched() > 10);
    // Watching plays against a store of its own: the page stored no progress.
    assert.equal(await page.evaluate(() => window.localStorage.getItem('skyshot/scores.ini')), null);
    assert.deepEqual(page.problems, []);

    const broken = text.slice(0, 40) + (text[40] === 'A' ? 'B' : 'A') + text.slice(41);
    const other = await openGame(context, session.server.origin, `?test&seed=${kSeed}#replay=${broken}`);
    assert.equal(await other.evaluate(() => window.skyshotDebug.watched()), -1, 'nothing watched');
    assert.match(await other.locator('#notice').textContent(), /damaged/);
  } finally {
    await context.close();
    rmSync(dir, { recursive: true, force: true });
  }
});
