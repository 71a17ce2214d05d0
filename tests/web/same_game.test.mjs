// SPDX-License-Identifier: MIT
// One seed, one game: the browser build and the native skyshot-sim play the
// same script (tests/scripts/level1_win.script, from the menu to a won level 1)
// and every state line agrees field for field: frames, rooms, instances,
// draws, and the events (sounds, ads at display positions, the progress
// store's reads and writes). The page is driven through its debug hook
// frame by frame, never by the wall clock.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { sharedSession, phone, openGame } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const scriptFile = path.resolve(here, '../scripts/level1_win.script');
/** The native sim (make build). */
const simPath = process.env.SKYSHOT_SIM || path.resolve(here, '../../build/bin/skyshot-sim');
/** The seed the script was played for: its shots aim where this game's birds fly. */
const kSeed = 7;

const session = sharedSession();

/** The script's commands as [line number, words], comments and blank lines left out. */
function parseScript(text) {
  const commands = [];
  text.split(/\r?\n/).forEach((raw, i) => {
    const words = raw.trim().split(/\s+/).filter((w) => w !== '');
    if (words.length === 0 || words[0].startsWith('#')) return;
    if (!['step', 'tap', 'press', 'release', 'set', 'state'].includes(words[0])) {
      throw new Error(`${scriptFile}:${i + 1}: the page cannot play '${words[0]}'`);
    }
    commands.push([i + 1, words]);
  });
  return commands;
}

/**
 * The page shows its first picture at once, so its game has run one frame
 * before the test gets it; the sim runs that frame when asked. `step` first
 * puts the sim where the page starts.
 */
function runSim(scriptText, { seed, displayWidth }) {
  assert.ok(existsSync(simPath), `no ${simPath}: run 'make build' (or set SKYSHOT_SIM)`);
  const saveDir = mkdtempSync(path.join(tmpdir(), 'skyshot-same-'));
  try {
    const run = spawnSync(simPath, ['--seed', String(seed), '--save-dir', saveDir,
      '--display-width', String(displayWidth)], { input: 'step\n' + scriptText, encoding: 'utf8' });
    assert.equal(run.status, 0, `skyshot-sim failed: ${run.stderr}`);
    const saved = path.join(saveDir, 'scores.ini');
    return {
      states: run.stdout.split('\n').filter((l) => l !== '').map((l) => JSON.parse(l)),
      saved: existsSync(saved) ? readFileSync(saved, 'utf8') : null,
    };
  } finally {
    rmSync(saveDir, { recursive: true, force: true });
  }
}

/**
 * Opens the page with `seed` in a fresh context (empty localStorage), keeps
 * the start veil up, and plays the commands through window.skyshotDebug in one
 * go. Returns the state lines, the saved progress and the page.
 */
async function runPage(commands, { seed }) {
  const context = await session.browser.newContext({ ...phone });
  const page = await openGame(context, session.server.origin, `?test&seed=${seed}`);
  assert.equal(await page.locator('#veil').isVisible(), true, 'the start veil is up');
  const displayWidth = await page.evaluate(() => window.innerWidth);
  const lines = await page.evaluate((list) => {
    const debug = window.skyshotDebug;
    const out = [];
    for (const [line, [cmd, ...args]] of list) {
      const n = args.map(Number);
      if (cmd === 'step') {
        const count = args.length ? n[0] : 1;
        if (debug.step(count) !== count) throw new Error(`line ${line}: step ${count} refused`);
      } else if (cmd === 'press') {
        debug.press(n[0], n[1]);
      } else if (cmd === 'release') {
        debug.release(n[0], n[1]);
      } else if (cmd === 'tap') {
        debug.press(n[0], n[1]);
        debug.release(n[0], n[1]);
      } else if (cmd === 'set') {
        if (!debug.set(args[0], n[1])) throw new Error(`line ${line}: unknown variable ${args[0]}`);
      } else if (cmd === 'state') {
        out.push(window.skyshotState());
      }
    }
    return out;
  }, commands);
  const saved = await page.evaluate(() => window.localStorage.getItem('skyshot/scores.ini'));
  return { context, page, displayWidth, states: lines.map((l) => JSON.parse(l)), saved };
}

/** The first place where two parsed JSON values differ, as "path: a vs b", or null. */
function firstDifference(a, b, where = '') {
  if (Array.isArray(a) && Array.isArray(b)) {
    for (let i = 0; i < Math.max(a.length, b.length); i++) {
      if (i >= a.length || i >= b.length) {
        return `${where}: ${a.length} entries vs ${b.length} (first extra: ${JSON.stringify(a[i] ?? b[i])})`;
      }
      const d = firstDifference(a[i], b[i], `${where}[${i}]`);
      if (d) return d;
    }
    return null;
  }
  if (a && b && typeof a === 'object' && typeof b === 'object' && !Array.isArray(a) && !Array.isArray(b)) {
    for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
      if (!(key in a) || !(key in b)) return `${where}.${key}: only in the ${key in a ? 'page' : 'sim'}`;
      const d = firstDifference(a[key], b[key], `${where}.${key}`);
      if (d) return d;
    }
    return null;
  }
  return Object.is(a, b) ? null : `${where}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
}

/** The script line of each `state` command, for messages. */
function stateLines(commands) {
  return commands.filter(([, w]) => w[0] === 'state').map(([line]) => line);
}

const scriptText = readFileSync(scriptFile, 'utf8');
const commands = parseScript(scriptText);

test('the page and the sim play the same game from one seed, state for state', async () => {
  const web = await runPage(commands, { seed: kSeed });
  const sim = runSim(scriptText, { seed: kSeed, displayWidth: web.displayWidth });
  const lines = stateLines(commands);
  assert.equal(web.states.length, lines.length);
  assert.equal(sim.states.length, lines.length);
  web.states.forEach((w, i) => {
    const d = firstDifference(w, sim.states[i]);
    assert.equal(d, null, `state at ${path.basename(scriptFile)}:${lines[i]} (frame ${w.frame}), page vs sim: ${d}`);
    assert.deepEqual(w, sim.states[i]);
  });

  // The script did what it says: through the menus into level 1, birds shot,
  // the level won and the progress written, the ad placed on this display.
  const all = web.states.flatMap((s) => s.events);
  assert.deepEqual(all.filter((e) => e.kind === 'room').map((e) => e.name),
    ['menu', 'seasons', 'mountains', 'lvl1']);
  assert.ok(all.filter((e) => e.kind === 'sound' && e.id === 1).length >= 10, 'the shots sounded');
  assert.ok(all.some((e) => e.kind === 'ad_show' && e.x === web.displayWidth / 2 - 180),
    'an ad was shown where this display puts it');
  const last = web.states.at(-1);
  assert.equal(last.globals.winOne, 1, 'the level was won');
  assert.ok(last.globals.BONUS >= 460, `by shots (${last.globals.BONUS})`);
  assert.ok(all.some((e) => e.kind === 'store_write' && e.key === 'lvl2_lock' && e.value === 1));
  // And both kept the same progress file.
  assert.ok(web.saved, 'the page saved its progress');
  assert.equal(web.saved, sim.saved);

  // From the first debug step on the test alone runs frames: lifting the veil
  // lets no animation frame advance the game.
  await web.page.locator('#veil').click();
  await web.page.locator('#veil').waitFor({ state: 'hidden' });
  await web.page.waitForTimeout(400);
  assert.equal(JSON.parse(await web.page.evaluate(() => window.skyshotState())).frame, last.frame,
    'no frame ran after the script');
  assert.deepEqual(web.page.problems, []);
  await web.context.close();
});

test('another seed on the page plays another game, and the comparison says where', async () => {
  const web = await runPage(commands, { seed: kSeed + 1 });
  const sim = runSim(scriptText, { seed: kSeed, displayWidth: web.displayWidth });
  const differences = web.states.map((w, i) => firstDifference(w, sim.states[i]));
  const first = differences.find((d) => d !== null);
  assert.ok(first, 'some state differs');
  assert.match(first, /^\.[a-z]+[.[]/, `the difference names its field (${first})`);
  await web.context.close();
});
