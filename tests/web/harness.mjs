// SPDX-License-Identifier: MIT
// What the browser tests share: a static server for the web build, Chromium
// from the system (Debian's package) driven by playwright-core, a phone in
// landscape with touch, and helpers that read the game's state through the
// page's test hook and tap at room coordinates.
import { createServer } from 'node:http';
import { gzipSync } from 'node:zlib';
import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium, devices } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
/** The assembled browser build (make web). */
export const webRoot = process.env.SKYSHOT_WEB_DIR || path.resolve(here, '../../build/web');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.otf': 'font/otf',
  '.ttf': 'font/ttf',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// Text-like files go out gzipped to a browser that asks for it, as a real
// server would send them (see app/web/README.md); fonts (WOFF2) are packed already.
const compressible = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.txt', '.webmanifest']);
const gzipped = new Map(); // path -> { mtime, body }

async function gzipOf(file, body) {
  const { mtimeMs } = await stat(file);
  const hit = gzipped.get(file);
  if (hit && hit.mtime === mtimeMs) return hit.body;
  const packed = gzipSync(body, { level: 9 });
  gzipped.set(file, { mtime: mtimeMs, body: packed });
  return packed;
}

/**
 * Serves `root` on a free port of 127.0.0.1; resolves to { origin, close() }.
 * `fail(pathname)`, if given, answers true for a request that should get a 503.
 */
export async function serve(root = webRoot, { fail } = {}) {
  if (!existsSync(path.join(root, 'index.html'))) {
    throw new Error(`no web build in ${root}: run 'make web' first`);
  }
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
      if (fail && fail(url.pathname)) {
        res.writeHead(503).end('unavailable');
        return;
      }
      let body = await readFile(file);
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      if (compressible.has(path.extname(file))) {
        headers.Vary = 'Accept-Encoding';
        if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
          body = await gzipOf(file, body);
          headers['Content-Encoding'] = 'gzip';
        }
      }
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404).end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

/** The Chromium to drive: $CHROMIUM, else the first chromium on PATH. */
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found: install the chromium package or set CHROMIUM');
}

/** Starts headless Chromium, quiet on the network (this machine reaches no outside host). */
export function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-quic',
      '--no-first-run',
    ],
  });
}

/** A phone held sideways: a Pixel-like screen in landscape, touch, mobile viewport. */
export const phone = devices['Pixel 7 landscape'];
export const phonePortrait = devices['Pixel 7'];

/**
 * Opens the game in a new page and collects console errors and page errors
 * in page.problems. `query` is added to the address (tests use ?test).
 */
export async function openGame(context, origin, query = '?test&seed=7') {
  const page = await context.newPage();
  // Every read of the state hands over the events since the last read; the
  // page keeps them all for the test (window.__events).
  await page.addInitScript(() => {
    window.__events = [];
    window.__poll = () => {
      const s = JSON.parse(window.skyshotState());
      window.__events.push(...s.events);
      return s;
    };
  });
  page.problems = [];
  page.on('console', (msg) => {
    if (msg.type() === 'error') page.problems.push(msg.text());
  });
  page.on('pageerror', (err) => page.problems.push(String(err)));
  await page.goto(origin + '/' + query);
  await page.waitForFunction(() => typeof window.skyshotState === 'function');
  return page;
}

/** The game's state, parsed from the test hook's JSON line. */
export async function state(page) {
  return page.evaluate(() => window.__poll());
}

/** Every event the game reported since the page opened (or since the last clear). */
export async function events(page, { clear = false } = {}) {
  return page.evaluate((drop) => {
    window.__poll();
    const all = window.__events;
    if (drop) window.__events = [];
    return all;
  }, clear);
}

/** Waits until the game has run frame `n` (counted from the start). */
export async function untilFrame(page, n, timeout = 30000) {
  await page.waitForFunction(
    (target) => window.__poll().frame >= target, n, { timeout, polling: 50 });
}

/** Waits for `frames` more frames. */
export async function frames(page, count) {
  const now = (await state(page)).frame;
  await untilFrame(page, now + count);
}

/** Page coordinates of a room point, through the letterbox of the canvas. */
export async function pagePoint(page, x, y) {
  return page.evaluate(([rx, ry]) => {
    const rect = document.getElementById('game').getBoundingClientRect();
    const scale = Math.min(rect.width / 960, rect.height / 540);
    const left = rect.left + (rect.width - 960 * scale) / 2;
    const top = rect.top + (rect.height - 540 * scale) / 2;
    return [left + rx * scale, top + ry * scale];
  }, [x, y]);
}

/** A finger tap at a room point. */
export async function tapRoom(page, x, y) {
  const [px, py] = await pagePoint(page, x, y);
  await page.touchscreen.tap(px, py);
}

/** Lifts the veil (tap to start / tap to continue) with a tap in its middle. */
export async function liftVeil(page) {
  await page.locator('#veil').waitFor({ state: 'visible' });
  const box = await page.locator('#veil').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await page.locator('#veil').waitFor({ state: 'hidden' });
}

/** Tells the page its tab is hidden (or shown again), as the browser would. */
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (h ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

/** The first instance of `object` in a state, or undefined. */
export function find(s, object) {
  return s.instances.find((i) => i.object === object);
}

/** Waits until the room is `name`. */
export async function untilRoom(page, name, timeout = 30000) {
  await page.waitForFunction((room) => window.__poll().room === room, name,
                             { timeout, polling: 50 });
}

/** Waits until an active instance of `object` is in the room; returns it. */
export async function untilActive(page, object, timeout = 30000) {
  const handle = await page.waitForFunction(
    (name) => window.__poll().instances.find((i) => i.object === name && i.active) || false,
    object, { timeout, polling: 50 });
  return handle.jsonValue();
}

/** Taps the first active instance of `object` where it stands. */
export async function tapOn(page, object) {
  const it = await untilActive(page, object);
  await tapRoom(page, it.x, it.y);
  return it;
}

/** Birds: every flyer that scores when hit (planes cost points). */
export const birds = new Set([
  'o_bird_1', 'o_afro_revers', 'o_orel', 'o_orel_revers', 'o_fire_bird', 'o_fire_bird_revers',
  'o_colibri', 'o_colibri_revers', 'o_sova', 'o_sova_revers', 'o_tukan', 'o_tukan_revers',
]);
const planes = new Set(['o_plane', 'o_plane_revers']);

/** A bird well inside the sky and away from any plane, or undefined. */
export function pickBird(s) {
  const planesNow = s.instances.filter((i) => planes.has(i.object) && i.active);
  return s.instances.find((i) => birds.has(i.object) && i.active && i.x > 80 && i.x < 880 &&
    planesNow.every((p) => Math.abs(p.x - i.x) > 120 || Math.abs(p.y - i.y) > 80));
}

/** The road from the main menu into level 1: each button and the room it leads to. */
export const roadToLevel1 = [
  { button: 'o_play_btn', leadsTo: 'seasons' },
  { button: 'o_play_mountains', leadsTo: 'mountains' },
  { button: 'o_play_m_day', leadsTo: 'lvl1' },
];

/** Chooses a button the way a touch player does: a tap where it stands. */
export const byTap = (page) => (object) => tapOn(page, object);

/**
 * Follows the road from the main menu until the room `until` has started:
 * `choose(object, i)` picks the road's i-th button (by tap unless told).
 */
export async function followRoad(page, until, choose = byTap(page)) {
  for (const [i, { button, leadsTo }] of roadToLevel1.entries()) {
    await choose(button, i);
    await untilRoom(page, leadsTo);
    if (leadsTo === until) return;
  }
}

/**
 * From the main menu into level 1 and its play, as a player goes: the menu's
 * play button, the mountains on the location select, the day level on its
 * level select, and the start button once the loading countdown is over
 * (`choose` as for followRoad; the start button is its fourth choice).
 * Returns the frame in which the level room started.
 */
export async function playIntoLevel1(page, choose = byTap(page)) {
  await followRoad(page, 'lvl1', choose);
  const started = (await state(page)).frame;
  await untilFrame(page, started + 180);
  await choose('o_btn_start', roadToLevel1.length);
  await untilActive(page, 'o_pause');
  return started;
}

/**
 * A fresh context and page with the game open and its start veil lifted;
 * `init` runs in the page before its scripts (given `initArg`).
 */
export async function freshGame(browser, origin, { device = phone, query, init, initArg } = {}) {
  const context = await browser.newContext({ ...device });
  if (init) await context.addInitScript(init, initArg);
  const page = await openGame(context, origin, query);
  await liftVeil(page);
  return { context, page };
}

/**
 * One server and one browser for the tests of a file: started before the
 * first test, closed after the last. Read `.server` and `.browser` inside tests.
 */
export function sharedSession() {
  const session = { server: null, browser: null };
  before(async () => {
    session.server = await serve();
    session.browser = await launch();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

/** 1.6 Mbit/s down, 750 kbit/s up, 40 ms each way: a slow mobile link. */
export const slowLink = { latency: 40, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

/**
 * Opens the game in a fresh context over a throttled link (Chromium's network
 * emulation) and follows the first load until the menu is up and then until
 * all the art is in. Resolves to what was seen:
 *   progress     [{t, share}] every value the progress bar showed, in order
 *   veilAt       ms from navigation to "TAP TO START"
 *   veilText     the veil's text then
 *   completeAtVeil  whether the first picture with all of its art had been painted by then
 *   completeMs   ms from navigation to that picture (the menu fully drawn)
 *   menuBytes    bytes transferred until then, allBytes until every sprite was in
 *   requests     count of requests until then
 */
export async function throttledLoad(browser, origin, link = slowLink) {
  const context = await browser.newContext({ ...phone });
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.__progress = [];
    window.__veil = null;
    const watch = () => {
      const bar = document.getElementById('progress');
      const veil = document.getElementById('veil');
      if (!bar || !veil) return false;
      const note = () => window.__progress.push({
        t: performance.now(), share: Number(bar.getAttribute('aria-valuenow')),
      });
      note();
      new MutationObserver(note).observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
      new MutationObserver(() => {
        if (!veil.hidden && !window.__veil) {
          window.__veil = {
            t: performance.now(),
            text: document.getElementById('veil-text').textContent,
            complete: performance.getEntriesByName('skyshot-complete-frame').length > 0,
            statusShown: !document.getElementById('status').hidden,
          };
        }
      }).observe(veil, { attributes: true, attributeFilter: ['hidden'] });
      return true;
    };
    if (!watch()) document.addEventListener('DOMContentLoaded', watch);
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, ...link });
  let bytes = 0;
  let requests = 0;
  cdp.on('Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
    requests++;
  });
  await page.goto(origin + '/?test&nosw');
  await page.waitForFunction(() => window.__veil !== null, null, { timeout: 60000, polling: 50 });
  const menuBytes = bytes;
  const menuRequests = requests;
  const seen = await page.evaluate(() => ({
    progress: window.__progress,
    veil: window.__veil,
    completeMs: performance.getEntriesByName('skyshot-complete-frame')[0]?.startTime,
  }));
  await page.waitForFunction(() => window.skyshotDebug && window.skyshotDebug.artReady(), null,
                             { timeout: 120000, polling: 100 });
  await page.waitForTimeout(300); // the last responses' bookkeeping
  const result = {
    progress: seen.progress,
    veilAt: seen.veil.t,
    veilText: seen.veil.text,
    completeAtVeil: seen.veil.complete,
    statusAtVeil: seen.veil.statusShown,
    completeMs: seen.completeMs,
    menuBytes,
    requests: menuRequests,
    allBytes: bytes,
  };
  await context.close();
  return result;
}
