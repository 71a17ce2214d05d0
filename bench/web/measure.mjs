// SPDX-License-Identifier: MIT
// The web build's speed, measured in Chromium on localhost (a benchmark, not a
// test: it prints figures and judges nothing):
//   - transfer size of skyshot.wasm + skyshot.js, gzipped (and the page's own files,
//     the fonts and the sprites)
//   - the first load over a 1.6 Mbit/s link (Chromium's network emulation, the
//     test server sending gzip): bytes transferred and time until the menu is
//     fully drawn, and bytes until all the art is in (targets: 3 s, 400 KB)
//   - navigation to the first painted frame, cold (new profile) and warm (offline copy)
//   - frame time in a busy level: the game's logic and painting per animation
//     frame, and how evenly the browser's frames come
//   - main-thread time a second (the browser's own TaskDuration and
//     ScriptDuration) behind the start veil, in the menu, in play, paused, and
//     with the tab hidden: in the first seconds ("hiding", while the browser
//     settles after play) and after them ("hidden")
//   - a phone's pixels: play at DPR 3 with the canvas uncapped, capped at 2x
//     and with the battery saver
//
// Run after `make web` and `make test-web` (which installs playwright-core):
//   node bench/web/measure.mjs [--runs N] [--seconds S] [--flyers N]
//                              [--main-thread-only | --pixels-only]
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import {
  serve, launch, phone, openGame, liftVeil, playIntoLevel1, tapOn, untilActive, webRoot,
  throttledLoad, setHidden,
} from '../../tests/web/harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const runs = option('--runs', 7);
const seconds = option('--seconds', 10);
const flyers = option('--flyers', 40);

const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fmt = (ms) => ms.toFixed(1) + ' ms';

// ---- transfer size ------------------------------------------------------------

function sizes() {
  const of = (name) => {
    const data = readFileSync(path.join(webRoot, name));
    return { raw: data.length, gz: gzipSync(data, { level: 9 }).length };
  };
  const wasm = of('skyshot.wasm');
  const js = of('skyshot.js');
  const page = ['index.html', 'page.js', 'page.css', 'skyshot-host.js']
    .map(of).reduce((a, b) => ({ raw: a.raw + b.raw, gz: a.gz + b.gz }));
  console.log('transfer size (gzip -9)');
  console.log(`  skyshot.wasm  ${kb(wasm.raw)} -> ${kb(wasm.gz)}`);
  console.log(`  skyshot.js    ${kb(js.raw)} -> ${kb(js.gz)}`);
  console.log(`  wasm + js     ${kb(wasm.gz + js.gz)}   (target at most 300 KB)`);
  console.log(`  page files    ${kb(page.raw)} -> ${kb(page.gz)}`);
  const all = (dir, pack) => readdirSync(path.join(webRoot, dir))
    .map((name) => {
      const data = readFileSync(path.join(webRoot, dir, name));
      return { raw: data.length, gz: pack ? gzipSync(data, { level: 9 }).length : data.length };
    })
    .reduce((a, b) => ({ raw: a.raw + b.raw, gz: a.gz + b.gz }), { raw: 0, gz: 0 });
  const fonts = all('assets/fonts', false); // WOFF2: packed already
  const sprites = all('assets/sprites', true);
  console.log(`  fonts (WOFF2) ${kb(fonts.raw)}`);
  console.log(`  sprites       ${kb(sprites.raw)} -> ${kb(sprites.gz)}`);
  console.log(`  everything    ${kb(wasm.gz + js.gz + page.gz + fonts.gz + sprites.gz)}   (target at most 400 KB)`);
}

// ---- first load on a slow link -----------------------------------------------------

async function slowFirstLoad(browser, origin) {
  const seen = [];
  for (let i = 0; i < Math.min(runs, 3); i++) seen.push(await throttledLoad(browser, origin));
  const ms = median(seen.map((r) => r.completeMs));
  console.log(`first load at 1.6 Mbit/s, 40 ms latency (median of ${seen.length}; target: menu drawn in 3 s)`);
  console.log(`  menu fully drawn  ${(ms / 1000).toFixed(2)} s, ${kb(median(seen.map((r) => r.menuBytes)))} ` +
              `transferred; "TAP TO START" at ${(median(seen.map((r) => r.veilAt)) / 1000).toFixed(2)} s`);
  console.log(`  all the art in    ${kb(median(seen.map((r) => r.allBytes)))} transferred in all (target 400 KB)`);
}

// ---- first frame ----------------------------------------------------------------

// Milliseconds from navigation to the first painted frame, and to the first
// frame with all of its sprites and fonts in it.
async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('skyshot-complete-frame').length > 0);
  return page.evaluate(() => ({
    first: performance.getEntriesByName('skyshot-first-frame')[0].startTime,
    complete: performance.getEntriesByName('skyshot-complete-frame')[0].startTime,
  }));
}

async function startup(browser, origin) {
  const cold = [];
  const warm = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ ...phone });
    const page = await context.newPage();
    await page.goto(origin + '/?test');
    cold.push(await firstFrame(page));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    warm.push(await firstFrame(page));
    await context.close();
  }
  console.log(`navigation to first frame (median of ${runs}, localhost; target at most 1 s)`);
  console.log(`  cold  first frame ${fmt(median(cold.map((r) => r.first)))}, ` +
              `with all its art ${fmt(median(cold.map((r) => r.complete)))}`);
  console.log(`  warm  first frame ${fmt(median(warm.map((r) => r.first)))}, ` +
              `with all its art ${fmt(median(warm.map((r) => r.complete)))}`);
}

// ---- a busy level -------------------------------------------------------------------

const kinds = ['o_bird_1', 'o_afro_revers', 'o_orel', 'o_orel_revers', 'o_fire_bird',
               'o_fire_bird_revers', 'o_colibri', 'o_colibri_revers', 'o_sova', 'o_sova_revers',
               'o_tukan', 'o_tukan_revers', 'o_plane', 'o_plane_revers'];

async function busyLevel(browser, origin) {
  const context = await browser.newContext({ ...phone });
  const page = await openGame(context, origin, '?test&seed=11');
  await liftVeil(page);
  await playIntoLevel1(page);
  await page.evaluate(() => {
    window.skyshotDebug.set('TIMER', 1000); // a level that does not end while measured
    window.skyshotDebug.set('SHOOTER', 1000);
  });
  // Flyers all over the band on top of the level's own, topped up as they leave.
  const topUp = async () => page.evaluate(([names, n]) => {
    const s = JSON.parse(window.skyshotState());
    const have = s.instances.filter((i) => names.includes(i.object)).length;
    for (let k = have; k < n; k++) {
      window.skyshotDebug.create(names[k % names.length], 60 + ((k * 97) % 840), 150 + ((k * 53) % 280));
    }
    return s.draws.length;
  }, [kinds, flyers]);
  await topUp();
  await page.evaluate(() => {
    window.skyshotDebug.resetStats();
    window.__intervals = [];
    let last = performance.now();
    const loop = (t) => {
      window.__intervals.push(t - last);
      last = t;
      requestAnimationFrame(loop);
    };
    requestAnimationFrame(loop);
  });
  let draws = 0;
  const end = Date.now() + seconds * 1000;
  let shots = 0;
  while (Date.now() < end) {
    draws = Math.max(draws, await topUp());
    // A tap now and then: hit flashes, popups, the shot sound.
    const box = await page.locator('#game').boundingBox();
    await page.touchscreen.tap(box.x + box.width * (0.2 + 0.6 * Math.random()),
                               box.y + box.height * (0.35 + 0.4 * Math.random()));
    shots++;
    await page.waitForTimeout(250);
  }
  const stats = await page.evaluate(() => window.skyshotDebug.stats());
  const intervals = await page.evaluate(() => window.__intervals.slice(1));
  await context.close();
  const sorted = [...intervals].sort((a, b) => a - b);
  const p95 = sorted[Math.floor(sorted.length * 0.95)];
  const late = intervals.filter((ms) => ms > 1000 / 30 + 4).length;
  console.log(`busy level (level 1 with ${flyers} flyers kept up, ${shots} taps, ${seconds} s, ` +
              `up to ${draws} draw commands)`);
  console.log(`  game frames      ${stats.frames} in ${stats.ticks} animation frames`);
  console.log(`  logic per frame  ${(stats.logicMs / Math.max(1, stats.frames)).toFixed(3)} ms ` +
              `(worst tick ${stats.maxLogicMs.toFixed(2)} ms)`);
  console.log(`  paint per frame  ${(stats.paintMs / Math.max(1, stats.paints)).toFixed(3)} ms ` +
              `(worst ${stats.maxPaintMs.toFixed(2)} ms; the canvas calls, rasterising is the browser's)`);
  console.log(`  tick (logic + paint)  p50 ${stats.tickP50Ms.toFixed(3)} ms, p95 ${stats.tickP95Ms.toFixed(3)} ms`);
  console.log(`  browser frames   ${intervals.length}, interval median ${fmt(median(intervals))}, ` +
              `p95 ${fmt(p95)}, ${late} longer than a game frame (33 ms + 4)`);
}

// ---- main-thread time ---------------------------------------------------------------

// Milliseconds of main-thread work a second over `secs` (tasks, and script in them).
async function busyPerSecond(cdp, page, secs) {
  const read = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const m = Object.fromEntries(metrics.map((e) => [e.name, e.value]));
    return { task: m.TaskDuration, script: m.ScriptDuration, t: performance.now() };
  };
  await page.waitForTimeout(500); // settle after the change
  const a = await read();
  await page.waitForTimeout(secs * 1000);
  const b = await read();
  const s = (b.t - a.t) / 1000;
  return { task: (1000 * (b.task - a.task)) / s, script: (1000 * (b.script - a.script)) / s };
}

async function mainThread(browser, origin) {
  const secs = Math.min(seconds, 5);
  const results = [];
  for (let r = 0; r < Math.min(runs, 3); r++) {
    const context = await browser.newContext({ ...phone });
    const page = await openGame(context, origin, '?test&seed=11');
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
    const row = {};
    await page.waitForFunction(() => window.skyshotDebug.artReady());
    row.veiled = await busyPerSecond(cdp, page, secs);
    await liftVeil(page);
    await untilActive(page, 'o_play_btn');
    row.menu = await busyPerSecond(cdp, page, secs);
    await playIntoLevel1(page);
    await page.evaluate(() => window.skyshotDebug.set('TIMER', 1000));
    row.play = await busyPerSecond(cdp, page, secs);
    await tapOn(page, 'o_pause');
    await untilActive(page, 'o_play');
    row.paused = await busyPerSecond(cdp, page, secs);
    await setHidden(page, true);
    row.hiding = await busyPerSecond(cdp, page, secs);  // the browser settles after play
    row.hidden = await busyPerSecond(cdp, page, secs);
    results.push(row);
    await context.close();
  }
  console.log(`main-thread time a second (median of ${results.length}, ${secs} s each; ` +
              'targets: hidden at most 1 ms, paused at most 30 ms)');
  for (const what of ['veiled', 'menu', 'play', 'paused', 'hiding', 'hidden']) {
    const task = median(results.map((r) => r[what].task));
    const script = median(results.map((r) => r[what].script));
    console.log(`  ${what.padEnd(7)} tasks ${task.toFixed(1).padStart(6)} ms/s, script ${script.toFixed(1).padStart(6)} ms/s`);
  }
}

// ---- a phone's pixels ------------------------------------------------------------------

// Play in level 1 on a phone at 3 device pixels a CSS pixel (844 x 390 CSS
// pixels, landscape, 2532 x 1170 device pixels) with the canvas's backing
// store uncapped (as the page was), capped at 2 pixels a CSS pixel (the page's
// default) and with the battery saver (1.5, painted only on new game frames):
// main-thread time a second, paints a second and each paint's time.
const phone3 = {
  viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
};
const pixelCases = [
  { name: 'uncapped 3x', query: '?test&seed=11&maxratio=3' },
  { name: 'capped 2x', query: '?test&seed=11' },
  { name: 'battery saver', query: '?test&seed=11', saver: true },
];

async function phonePixels(browser, origin) {
  const secs = Math.min(seconds, 5);
  const results = new Map(pixelCases.map((c) => [c.name, []]));
  for (let r = 0; r < Math.min(runs, 3); r++) {
    for (const c of pixelCases) {
      const context = await browser.newContext(phone3);
      if (c.saver) {
        await context.addInitScript(() =>
          window.localStorage.setItem('skyshot/settings', JSON.stringify({ batterySaver: true })));
      }
      const page = await openGame(context, origin, c.query);
      const cdp = await context.newCDPSession(page);
      await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
      await page.waitForFunction(() => window.skyshotDebug.artReady());
      await liftVeil(page);
      await untilActive(page, 'o_play_btn');
      await playIntoLevel1(page);
      await page.evaluate(() => window.skyshotDebug.set('TIMER', 1000));
      await page.evaluate(() => window.skyshotDebug.resetStats());
      const t0 = Date.now();
      const busy = await busyPerSecond(cdp, page, secs);
      const stats = await page.evaluate(() => window.skyshotDebug.stats());
      const elapsed = (Date.now() - t0) / 1000;
      const canvas = await page.evaluate(() => {
        const el = document.getElementById('game');
        return `${el.width}x${el.height}`;
      });
      results.get(c.name).push({
        ...busy, canvas, paints: stats.paints / elapsed, frames: stats.frames / elapsed,
        paintMs: stats.paintMs / Math.max(1, stats.paints),
      });
      await context.close();
    }
  }
  const base = median(results.get(pixelCases[0].name).map((r) => r.task));
  console.log(`a phone's pixels: play on 844x390 CSS pixels at DPR 3 (median of ` +
              `${results.get(pixelCases[0].name).length}, ${secs} s each)`);
  for (const c of pixelCases) {
    const rows = results.get(c.name);
    const task = median(rows.map((r) => r.task));
    console.log(`  ${c.name.padEnd(13)} canvas ${rows[0].canvas.padEnd(9)} ` +
                `tasks ${task.toFixed(1).padStart(6)} ms/s (${(task / base).toFixed(2)}x), ` +
                `script ${median(rows.map((r) => r.script)).toFixed(1).padStart(6)} ms/s, ` +
                `${median(rows.map((r) => r.frames)).toFixed(1)} game frames/s, ` +
                `${median(rows.map((r) => r.paints)).toFixed(1)} paints/s of ` +
                `${median(rows.map((r) => r.paintMs)).toFixed(2)} ms`);
  }
}

const server = await serve();
const browser = await launch();
try {
  if (args.includes('--pixels-only')) {
    await phonePixels(browser, server.origin);
  } else if (!args.includes('--main-thread-only')) {
    sizes();
    await slowFirstLoad(browser, server.origin);
    await startup(browser, server.origin);
    await busyLevel(browser, server.origin);
  }
  if (!args.includes('--pixels-only')) {
    await mainThread(browser, server.origin);
    await phonePixels(browser, server.origin);
  }
} finally {
  await browser.close();
  await server.close();
}
