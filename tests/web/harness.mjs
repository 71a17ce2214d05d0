// What the browser tests share: a static server for the web build, Chromium
// from the system (Debian's package) driven by playwright-core, a phone in
// landscape with touch, and helpers that read the game's state through the
// page's test hook and tap at room coordinates.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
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
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

/** Serves `root` on a free port of 127.0.0.1; resolves to { origin, close() }. */
export async function serve(root = webRoot) {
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
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      res.end(body);
    } catch {
      res.writeHead(404).end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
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
      '--autoplay-policy=no-user-gesture-required',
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
  return JSON.parse(await page.evaluate(() => window.skyshotState()));
}

/** Waits until the game has run frame `n` (counted from the start). */
export async function untilFrame(page, n, timeout = 30000) {
  await page.waitForFunction(
    (target) => JSON.parse(window.skyshotState()).frame >= target, n, { timeout, polling: 50 });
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

/** The first instance of `object` in a state, or undefined. */
export function find(s, object) {
  return s.instances.find((i) => i.object === object);
}

/** Waits until the room is `name`. */
export async function untilRoom(page, name, timeout = 30000) {
  await page.waitForFunction((room) => JSON.parse(window.skyshotState()).room === room, name,
                             { timeout, polling: 50 });
}
