// SPDX-License-Identifier: MIT
// The browser half of the web backend: what the module's EM_JS calls reach
// (Module.host). It owns the canvas, the sprite images and their rasterised
// copies, the game's fonts, Web Audio and localStorage. The page creates it
// with createSkyshotHost(options) and hands it to the module.
//
// options:
//   canvas        the <canvas> the game is painted on
//   spriteBase    the folder of the sprite files, ending in "/"
//   fonts         [{name, family, size, outline}] with the faces already declared
//                 (@font-face); sizes and outline widths in room pixels
//   preloaded     optional Map: sprite file -> address of its bytes already loaded
//   invalidate()  asks the game to paint again (art arrived)
//   showVeil(first), notice(text), fail(text), loadError(file)
//   completeFrame()  optional: the first picture with all of its art was painted
//   allArtLoaded()   optional: every sprite file has been fetched (or failed)
'use strict';

function createSkyshotHost(options) {
  const canvas = options.canvas;
  const ctx = canvas.getContext('2d', { alpha: false });
  const invalidate = () => options.invalidate();

  // ---- sprites --------------------------------------------------------------

  // id -> { file, image, state: 'idle' | 'loading' | 'ready' | 'broken' }. A file
  // is fetched when first drawn; once a whole picture has been painted, the
  // rest follow a few at a time, so the first screen comes before them.
  const files = [];
  // Rasterised copies by file, size and tint, least recently used first out.
  const rasters = new Map();
  const kMaxRasters = 600;
  const kMaxRasterPixels = 16 * 1024 * 1024; // 64 MB of pixels at most
  const kPrefetchAtOnce = 4;
  let rasterPixels = 0;
  let prefetching = false;

  function addSpriteFile(id, file) {
    files[id] = { file, image: null, state: 'idle' };
  }

  function request(entry, done) {
    entry.state = 'loading';
    const image = new Image();
    entry.image = image;
    image.decoding = 'async';
    image.onload = () => {
      entry.state = 'ready';
      invalidate();
      if (done) done();
    };
    image.onerror = () => {
      entry.state = 'broken';
      options.loadError(entry.file);
      invalidate();
      if (done) done();
    };
    image.src = (options.preloaded && options.preloaded.get(entry.file)) || options.spriteBase + entry.file;
  }

  function prefetch() {
    if (prefetching) return;
    prefetching = true;
    const queue = files.filter((f) => f && f.state === 'idle');
    let running = 0;
    const next = () => {
      const entry = queue.shift();
      if (!entry) {
        if (running === 0 && files.every((f) => !f || f.state === 'ready' || f.state === 'broken') &&
            options.allArtLoaded) {
          options.allArtLoaded();
        }
        return;
      }
      if (entry.state === 'idle') {
        running++;
        request(entry, () => {
          running--;
          next();
        });
      } else {
        next();
      }
    };
    for (let i = 0; i < kPrefetchAtOnce; i++) next();
  }

  function rgb(r, g, b) {
    return 'rgb(' + r + ',' + g + ',' + b + ')';
  }

  // The sprite drawn at pw x ph, its colours multiplied by the tint and its
  // own transparency kept.
  function raster(id, entry, pw, ph, r, g, b) {
    const key = id + ':' + pw + 'x' + ph + ':' + r + ',' + g + ',' + b;
    let copy = rasters.get(key);
    if (copy) {
      rasters.delete(key); // most recently used goes last
      rasters.set(key, copy);
      return copy;
    }
    copy = document.createElement('canvas');
    copy.width = pw;
    copy.height = ph;
    const c = copy.getContext('2d');
    c.drawImage(entry.image, 0, 0, pw, ph);
    if (r !== 255 || g !== 255 || b !== 255) {
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = rgb(r, g, b);
      c.fillRect(0, 0, pw, ph);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(entry.image, 0, 0, pw, ph);
    }
    rasters.set(key, copy);
    rasterPixels += pw * ph;
    while (rasters.size > 1 && (rasters.size > kMaxRasters || rasterPixels > kMaxRasterPixels)) {
      const [oldKey, old] = rasters.entries().next().value;
      rasterPixels -= old.width * old.height;
      rasters.delete(oldKey);
    }
    return copy;
  }

  function drawSprite(id, pw, ph, x, y, w, h, flip, r, g, b) {
    const entry = files[id];
    if (!entry || entry.state === 'broken') {
      placeholder(x, y, w, h);
      return;
    }
    if (entry.state !== 'ready') {
      if (entry.state === 'idle') request(entry);
      pictureComplete = false;
      return;
    }
    const copy = raster(id, entry, pw, ph, r, g, b);
    if (flip) {
      ctx.setTransform(-1, 0, 0, -1, x + w, y + h); // half a turn about the box's centre
      ctx.drawImage(copy, 0, 0, w, h);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
    } else {
      ctx.drawImage(copy, x, y, w, h);
    }
  }

  function placeholder(x, y, w, h) {
    fillRect(x, y, w, h, 255, 0, 200, 0.35);
    strokeRect(x, y, w, h, 255, 0, 200);
  }

  // ---- texts ----------------------------------------------------------------

  const fonts = new Map(); // name -> { family, size, ready, failed }
  for (const f of options.fonts) {
    fonts.set(f.name, { family: f.family, size: f.size, outline: f.outline || 0, ready: false, failed: false });
  }
  const ascents = new Map(); // "family|px" -> ascent in pixels
  const kOutline = 'rgb(16,20,38)'; // the dark edge of outlined fonts

  // Fonts are declared by the page; this waits for each game font's file and
  // repaints. The label font (house ads, placeholders) is fetched only when
  // first used, and drawn in the system's sans-serif until then.
  for (const [name, f] of fonts) {
    if (name === 'Label') {
      f.ready = true;
      continue;
    }
    document.fonts.load(f.size + 'px "' + f.family + '"').then(
      (faces) => {
        if (faces.length === 0) f.failed = true;
        f.ready = true;
        invalidate();
      },
      () => {
        f.failed = true;
        f.ready = true;
        options.loadError('font ' + name);
        invalidate();
      });
  }

  function cssFont(f, px) {
    return px + 'px "' + f.family + '", sans-serif';
  }

  // The distance from a text's top to its baseline: the font's ascent.
  function ascent(f, px) {
    const key = f.family + '|' + px;
    let a = ascents.get(key);
    if (a === undefined) {
      ctx.font = cssFont(f, px);
      const m = ctx.measureText('Hg');
      a = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.8;
      if (f.ready) ascents.set(key, a);
    }
    return a;
  }

  function drawText(font, scale, text, x, y, r, g, b, alpha) {
    const f = fonts.get(font) || fonts.get('Label');
    if (!f) return;
    if (!f.ready) {
      pictureComplete = false;
      return;
    }
    const px = Math.max(1, Math.round(f.size * scale));
    ctx.font = cssFont(f, px);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.globalAlpha = Math.min(1, Math.max(0, alpha));
    // Outlined fonts: a dark edge first, the letters over it, so they read
    // over bright sky. The letters keep their place; the edge lies around them.
    const edge = f.outline > 0 ? Math.max(1, Math.round(f.outline * scale)) : 0;
    const bx = Math.round(x);
    const by = Math.round(y + ascent(f, px));
    if (edge > 0) {
      ctx.lineJoin = 'round';
      ctx.lineWidth = 2 * edge;
      ctx.strokeStyle = kOutline;
      ctx.strokeText(text, bx, by);
    }
    ctx.fillStyle = rgb(r, g, b);
    ctx.fillText(text, bx, by);
    ctx.globalAlpha = 1;
  }

  // How wide text comes out in a game font at `scale` (0 while it loads).
  function textWidth(font, scale, text) {
    const f = fonts.get(font) || fonts.get('Label');
    if (!f || !f.ready) return 0;
    ctx.font = cssFont(f, Math.max(1, Math.round(f.size * scale)));
    return ctx.measureText(text).width;
  }

  // A game font's size in room pixels (14 for one the page does not know).
  function fontSize(font) {
    const f = fonts.get(font);
    return f ? f.size : 14;
  }

  // A circle's outline round (x, y).
  function strokeCircle(x, y, radius, width, r, g, b, alpha) {
    ctx.beginPath();
    ctx.arc(x, y, Math.max(0, radius), 0, 2 * Math.PI);
    ctx.lineWidth = width;
    ctx.strokeStyle = rgb(r, g, b);
    ctx.globalAlpha = Math.min(1, Math.max(0, alpha));
    ctx.stroke();
    ctx.globalAlpha = 1;
  }

  function drawLabel(text, px, x, y, w, h, r, g, b) {
    const f = fonts.get('Label') || { family: 'sans-serif', size: 14, ready: true };
    const size = Math.max(1, Math.round(px));
    ctx.font = cssFont(f, size);
    ctx.textBaseline = 'middle';
    ctx.textAlign = 'center';
    ctx.fillStyle = rgb(r, g, b);
    ctx.fillText(text, x + w / 2, y + h / 2, w);
    ctx.textAlign = 'left';
  }

  // ---- painting -------------------------------------------------------------

  let painted = false;
  let completed = false;
  let pictureComplete = true; // no piece of the picture being painted was missing

  function beginPaint(left, top, width, height) {
    pictureComplete = true;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.save();
    ctx.beginPath();
    ctx.rect(left, top, Math.round(width), Math.round(height));
    ctx.clip();
  }

  function endRoom() {
    ctx.restore();
  }

  // Marks the first frame painted and the first one with all its art in it
  // (performance marks, for the benchmark); then the rest of the art loads.
  function endPaint() {
    if (!painted) {
      painted = true;
      performance.mark('skyshot-first-frame');
      setTimeout(prefetch, 3000); // in any case, soon
    }
    if (!completed && pictureComplete) {
      completed = true;
      performance.mark('skyshot-complete-frame');
      if (options.completeFrame) options.completeFrame();
      prefetch();
    }
  }

  function fillRect(x, y, w, h, r, g, b, a) {
    ctx.globalAlpha = a;
    ctx.fillStyle = rgb(r, g, b);
    ctx.fillRect(x, y, w, h);
    ctx.globalAlpha = 1;
  }

  function strokeRect(x, y, w, h, r, g, b) {
    ctx.lineWidth = 1;
    ctx.strokeStyle = rgb(r, g, b);
    ctx.strokeRect(Math.round(x) + 0.5, Math.round(y) + 0.5, Math.round(w) - 1, Math.round(h) - 1);
  }

  // ---- sound ----------------------------------------------------------------

  const samples = []; // id -> { data: Float32Array, rate }
  const buffers = []; // id -> AudioBuffer, made once audio runs
  let audio = null;
  let playing = null;

  function setSound(id, int16, rate) {
    const data = new Float32Array(int16.length);
    for (let i = 0; i < int16.length; i++) data[i] = int16[i] / 32768;
    samples[id] = { data, rate };
  }

  // Browsers start sound only from a tap: the page calls this from the first one.
  function unlockAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      try {
        audio = new Context();
      } catch (e) {
        audio = null;
        return;
      }
    }
    if (audio.state !== 'running') audio.resume().catch(() => {});
  }

  // The player's volume, 0 .. 10: every sound goes through one gain.
  let volume = 10;
  let gain = null;
  function output() {
    if (!gain) {
      gain = audio.createGain();
      gain.connect(audio.destination);
    }
    gain.gain.value = volume / 10;
    return gain;
  }
  function setVolume(v) {
    volume = Math.min(10, Math.max(0, v));
    if (gain) gain.gain.value = volume / 10;
  }

  let muted = false;
  function setMuted(on) {
    muted = on;
    if (muted && playing) {
      try {
        playing.stop();
      } catch (e) {
        // it had ended already
      }
      playing = null;
    }
  }

  function playSound(id) {
    if (muted || !audio || audio.state !== 'running' || !samples[id]) return;
    if (!buffers[id]) {
      const s = samples[id];
      const buffer = audio.createBuffer(1, s.data.length, s.rate);
      buffer.getChannelData(0).set(s.data);
      buffers[id] = buffer;
    }
    if (playing) {
      // The one channel: what plays stops.
      try {
        playing.stop();
      } catch (e) {
        // it had ended already
      }
      playing.disconnect();
    }
    const source = audio.createBufferSource();
    source.buffer = buffers[id];
    source.connect(output());
    source.onended = () => {
      if (playing === source) playing = null;
    };
    source.start();
    playing = source;
  }

  document.addEventListener('visibilitychange', () => {
    if (!audio) return;
    if (document.hidden) audio.suspend().catch(() => {});
    // resumed by the tap that lifts the veil (unlockAudio)
  });

  // ---- links, haptics, display ------------------------------------------------

  function openUrl(url) {
    window.open(url, '_blank', 'noopener');
  }

  function vibrate(ms) {
    // Only after the player has tapped: browsers refuse (and complain) before.
    const active = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (typeof navigator.vibrate === 'function' && active) navigator.vibrate(ms);
  }

  // ---- storage --------------------------------------------------------------

  // The stored item is a JavaScript string (UTF-16 code units); the game reads
  // and writes it as bytes. Every code unit survives the way there and back:
  // text as UTF-8, a NUL as a zero byte, and a surrogate without its partner
  // as the three bytes it would have in UTF-8 (what is called WTF-8), so that
  // lines the game cannot read are kept byte for byte.
  function toBytes(text) {
    const out = new Uint8Array(text.length * 3);
    let n = 0;
    for (let i = 0; i < text.length; i++) {
      let c = text.charCodeAt(i);
      if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.length) {
        const low = text.charCodeAt(i + 1);
        if (low >= 0xdc00 && low <= 0xdfff) {
          c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
          i++;
        }
      }
      if (c < 0x80) {
        out[n++] = c;
      } else if (c < 0x800) {
        out[n++] = 0xc0 | (c >> 6);
        out[n++] = 0x80 | (c & 0x3f);
      } else if (c < 0x10000) {
        out[n++] = 0xe0 | (c >> 12);
        out[n++] = 0x80 | ((c >> 6) & 0x3f);
        out[n++] = 0x80 | (c & 0x3f);
      } else {
        out[n++] = 0xf0 | (c >> 18);
        out[n++] = 0x80 | ((c >> 12) & 0x3f);
        out[n++] = 0x80 | ((c >> 6) & 0x3f);
        out[n++] = 0x80 | (c & 0x3f);
      }
    }
    return out.subarray(0, n);
  }

  // The string of such bytes. A byte that starts no sequence (the game never
  // makes one: it only adds ASCII lines) reads as U+FFFD.
  function fromBytes(bytes) {
    const units = [];
    let text = '';
    for (let i = 0; i < bytes.length;) {
      const b = bytes[i];
      const need = b < 0x80 ? 0 : b >= 0xf0 && b < 0xf8 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : -1;
      let c = need === 0 ? b : need === 1 ? b & 0x1f : need === 2 ? b & 0x0f : b & 0x07;
      let ok = need >= 0 && i + need < bytes.length;
      for (let k = 1; ok && k <= need; k++) {
        ok = (bytes[i + k] & 0xc0) === 0x80;
        c = (c << 6) | (bytes[i + k] & 0x3f);
      }
      if (!ok) {
        units.push(0xfffd);
        i++;
      } else if (c >= 0x10000) {
        c -= 0x10000;
        units.push(0xd800 + (c >> 10), 0xdc00 + (c & 0x3ff));
        i += need + 1;
      } else {
        units.push(c);
        i += need + 1;
      }
      if (units.length > 8192) {
        text += String.fromCharCode.apply(null, units);
        units.length = 0;
      }
    }
    return text + String.fromCharCode.apply(null, units);
  }

  let taken = new Uint8Array(0);

  // The text under key: its length in bytes (kept for storageTaken), -1 when
  // there is none, -2 when storage is blocked.
  function storageGet(key) {
    let text;
    try {
      text = window.localStorage.getItem(key);
    } catch (e) {
      return -2;
    }
    if (text === null) return -1;
    taken = toBytes(text);
    return taken.length;
  }

  function storageTaken() {
    const bytes = taken;
    taken = new Uint8Array(0);
    return bytes;
  }

  // 0 stored, 1 storage full (the quota error, by name or by its old codes),
  // 2 blocked or anything else.
  function storageSet(key, text) {
    try {
      window.localStorage.setItem(key, text);
      return 0;
    } catch (e) {
      const full = e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
                         e.code === 22 || e.code === 1014);
      return full ? 1 : 2;
    }
  }

  // What the player is told about saving, by the trouble storageSet gave.
  const storageNotices = [
    'Progress is being saved again.',
    'Progress cannot be saved: this browser\'s storage for the game is full. ' +
      'It is kept until this page is closed, and saved as soon as there is room.',
    'Progress cannot be saved in this browser (private mode or storage turned off). ' +
      'It is kept until this page is closed.',
  ];

  return {
    addSpriteFile,
    canvasWidth: () => canvas.width,
    canvasHeight: () => canvas.height,
    pixelRatio: () => (canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1),
    windowWidth: () => window.innerWidth,
    beginPaint,
    endRoom,
    endPaint,
    fillRect,
    strokeRect,
    drawSprite,
    drawText,
    drawLabel,
    setSound,
    unlockAudio,
    playSound,
    setMuted,
    setVolume,
    volumeChanged: (v) => (options.volumeChanged ? options.volumeChanged(v) : undefined),
    textWidth,
    fontSize,
    strokeCircle,
    mutedChanged: (on) => (options.mutedChanged ? options.mutedChanged(on) : undefined),
    openUrl,
    vibrate,
    storageGet,
    storageTaken,
    storageText: fromBytes,
    storageSet,
    storageNotice: (trouble) => options.notice(storageNotices[trouble] || storageNotices[2]),
    showVeil: (first) => options.showVeil(first),
    fail: (text) => options.fail(text),
    // What the page's checks read.
    allArtReady: () => files.every((f) => f.state === 'ready' || f.state === 'broken') &&
                       [...fonts.values()].every((f) => f.ready),
    audioState: () => (audio ? audio.state : 'none'),
    muted: () => muted,
  };
}
