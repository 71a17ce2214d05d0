// SPDX-License-Identifier: MIT
// The page around the game: checks that the browser can run it, loads the code,
// the fonts and the menu's art behind a progress bar (with a retry when a file
// does not come), starts the module with its host, sizes the canvas to the window,
// forwards pointer, key and gamepad input, shows the veils, notices and
// errors, offers sound and fullscreen controls and remembers them, and keeps a
// copy for playing offline.
//
// URL parameters: ?seed=N plays a given game; ?test adds window.skyshotDebug.
'use strict';

(function () {
  const params = new URLSearchParams(window.location.search);
  const testing = params.has('test');
  const canvas = document.getElementById('game');
  const status = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const veil = document.getElementById('veil');
  const veilText = document.getElementById('veil-text');
  const notice = document.getElementById('notice');

  let module = null;
  let failed = false;
  let veilIsFirst = true;

  // ---- messages ---------------------------------------------------------------

  // A problem that stops the game: said in the page, never a blank canvas.
  function fail(text) {
    if (failed) return;
    failed = true;
    veil.hidden = true;
    canvas.hidden = true;
    statusText.textContent = text;
    status.classList.add('error');
    status.hidden = false;
    const reload = document.createElement('button');
    reload.textContent = 'Reload';
    reload.addEventListener('click', () => window.location.reload());
    status.appendChild(reload);
  }

  let noticeTimer = 0;
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => {
      notice.hidden = true;
    }, 10000);
  }
  notice.addEventListener('pointerup', () => {
    notice.hidden = true;
  });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run Skyshot: it has no WebAssembly. ' +
         'Please open the game in a current version of Chrome, Firefox, Safari or Edge.');
    return;
  }

  // Blocked storage (private mode) is told at once; the game still runs.
  function storageWorks() {
    try {
      const probe = 'skyshot/probe';
      window.localStorage.setItem(probe, '1');
      window.localStorage.removeItem(probe);
      return true;
    } catch (e) {
      return false;
    }
  }
  const storageOk = storageWorks();

  // ---- settings: sound, volume, guard, battery saver and fullscreen, remembered --

  // The item "skyshot/settings": {"muted": bool, "fullscreen": bool, "tapGuard":
  // bool, "volume": 0 .. 10, "batterySaver": bool}. Anything else there
  // (garbled, missing, blocked) gives the defaults.
  const settingsKey = 'skyshot/settings';
  const settings = loadSettings();
  function loadSettings() {
    const s = { muted: false, fullscreen: false, tapGuard: true, volume: 10, batterySaver: false };
    try {
      const stored = JSON.parse(window.localStorage.getItem(settingsKey) || '{}');
      if (stored && typeof stored === 'object') {
        if (typeof stored.muted === 'boolean') s.muted = stored.muted;
        if (typeof stored.fullscreen === 'boolean') s.fullscreen = stored.fullscreen;
        if (typeof stored.tapGuard === 'boolean') s.tapGuard = stored.tapGuard;
        if (Number.isInteger(stored.volume) && stored.volume >= 0 && stored.volume <= 10) {
          s.volume = stored.volume;
        }
        if (typeof stored.batterySaver === 'boolean') s.batterySaver = stored.batterySaver;
      }
    } catch (e) {
      // garbled or blocked: the defaults
    }
    return s;
  }
  // A save that storage refuses (full or blocked) is told on the page, kept
  // for this visit and tried again at the next change; one that works again
  // after that says so.
  let settingsTrouble = 0;
  function saveSettings() {
    const text = JSON.stringify(settings);
    if (!host) {
      // Before the game is there: stored if storage takes it, told later if not.
      try {
        window.localStorage.setItem(settingsKey, text);
      } catch (e) {
        // the next change tries again
      }
      return;
    }
    // 0 stored, 1 storage full, 2 blocked, as for the progress.
    const trouble = host.storageSet(settingsKey, text);
    if (trouble !== settingsTrouble && module) {
      showNotice(module.UTF8ToString(module._skyshot_settings_notice(trouble)));
    }
    settingsTrouble = trouble;
  }

  // ---- the canvas ---------------------------------------------------------------

  // The canvas covers the window; the game letterboxes itself. Its backing
  // store has at most 2 pixels a CSS pixel (a phone at 3 pays for 2.25 times
  // fewer pixels, which it barely shows), and 1.5 with the battery saver on.
  // (The browser measure compares other caps: ?test&maxratio=N.)
  const kMaxPixelRatio = testing && Number(params.get('maxratio')) > 0 ? Number(params.get('maxratio')) : 2;
  const kSaverPixelRatio = 1.5;
  function fitCanvas() {
    const cap = settings.batterySaver ? kSaverPixelRatio : kMaxPixelRatio;
    const ratio = Math.min(window.devicePixelRatio || 1, cap);
    const w = Math.max(1, Math.round(window.innerWidth * ratio));
    const h = Math.max(1, Math.round(window.innerHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    if (module) module._skyshot_invalidate();
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);
  window.addEventListener('resize', () => placeControls());
  window.addEventListener('orientationchange', () => placeControls());

  function toCanvas(e) {
    const rect = canvas.getBoundingClientRect();
    return [
      ((e.clientX - rect.left) * canvas.width) / Math.max(1, rect.width),
      ((e.clientY - rect.top) * canvas.height) / Math.max(1, rect.height),
    ];
  }

  // Pointer Events give one press per finger or mouse button, never a touch and
  // its copied mouse events both.
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    if (!module || (e.pointerType === 'mouse' && e.button !== 0)) return;
    try {
      canvas.setPointerCapture(e.pointerId);
    } catch (err) {
      // a pointer that is already gone
    }
    const [x, y] = toCanvas(e);
    module._skyshot_pointer(1, x, y);
  });
  // The mouse moving hides the keyboard's crosshair (a touch does as it presses).
  canvas.addEventListener('pointermove', (e) => {
    if (module && e.pointerType === 'mouse' && (e.movementX !== 0 || e.movementY !== 0)) {
      module._skyshot_pointer_moved();
    }
  });
  canvas.addEventListener('pointerup', (e) => {
    e.preventDefault();
    if (!module || (e.pointerType === 'mouse' && e.button !== 0)) return;
    const [x, y] = toCanvas(e);
    module._skyshot_pointer(0, x, y);
  });
  for (const type of ['contextmenu', 'dblclick', 'gesturestart', 'touchstart', 'touchmove']) {
    canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }

  // ---- held upright ------------------------------------------------------------------

  // While the hint to turn the phone shows (page.css, the same query) the game
  // waits as if the tab were hidden; turned back, its veil waits for a tap.
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  function tellUpright() {
    if (module) module._skyshot_upright(upright.matches ? 1 : 0);
  }
  upright.addEventListener('change', tellUpright);

  // ---- veils ----------------------------------------------------------------------

  function showVeil(first) {
    veilIsFirst = first;
    veilText.textContent = first ? 'TAP TO START' : 'TAP TO CONTINUE';
    veil.classList.toggle('first', first);
    veil.hidden = false;
  }

  function goFullscreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || typeof root.requestFullscreen !== 'function') return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
      .catch(() => {}); // refused: the game plays in the page as it is
  }

  // The whole tap lifts the veil (press and release both land here), so it is
  // never a shot.
  veil.addEventListener('pointerdown', (e) => e.preventDefault());
  veil.addEventListener('pointerup', (e) => {
    e.preventDefault();
    liftVeil(e.pointerType !== 'mouse');
  });

  // A tap, a key or a gamepad button lifts the veil; the first lift also
  // starts the sound, and goes fullscreen on a phone or when the player left
  // the game in fullscreen.
  function liftVeil(touch) {
    if (!module || veil.hidden) return;
    host.unlockAudio();
    if (veilIsFirst && (touch || settings.fullscreen)) goFullscreen();
    veil.hidden = true;
    module._skyshot_resume();
  }

  // ---- fonts ----------------------------------------------------------------------

  // assets/fonts.txt: "name file size [outline]" a line, # comments.
  function parseFonts(text) {
    const list = [];
    for (const raw of text.split(/\r?\n/)) {
      const line = raw.trim();
      if (line === '' || line.startsWith('#')) continue;
      const [name, file, size, outline] = line.split(/\s+/);
      if (!name || !file || !(Number(size) > 0)) continue;
      list.push({ name, file, size: Number(size), outline: Number(outline) || 0, family: 'skyshot-' + name });
    }
    return list;
  }

  // The game's fonts come from the bytes loaded below; the label font (object
  // names, house ads) is declared by address and fetched when first drawn.
  function declareFonts(list, loaded) {
    const labels = list.filter((f) => !loaded.has('assets/fonts/' + f.file));
    const style = document.createElement('style');
    style.textContent = labels
      .map((f) => '@font-face { font-family: "' + f.family + '"; src: url("assets/fonts/' +
                  encodeURI(f.file) + '") format("woff2"); font-display: block; }')
      .join('\n');
    document.head.appendChild(style);
    const faces = list.filter((f) => loaded.has('assets/fonts/' + f.file)).map((f) => {
      const face = new FontFace(f.family, loaded.get('assets/fonts/' + f.file));
      document.fonts.add(face);
      return face.load();
    });
    return Promise.all(faces);
  }

  // ---- loading ----------------------------------------------------------------------

  // What the menu needs before it shows, with each file's size (written into the
  // page by the build): the code, the game's fonts and the first screen's art.
  // The bar shows the share of those bytes that has arrived.
  const progress = document.getElementById('progress');
  const progressFill = document.getElementById('progress-fill');
  const loadList = JSON.parse(document.getElementById('load-list').textContent)
    .map((e) => ({ url: e.url, bytes: e.bytes, got: 0, data: null }));
  const totalBytes = loadList.reduce((sum, e) => sum + e.bytes, 0);
  let shownShare = -1;

  function showProgress() {
    const got = loadList.reduce((sum, e) => sum + Math.min(e.got, e.bytes), 0);
    const share = totalBytes > 0 ? Math.floor((100 * got) / totalBytes) : 100;
    if (share === shownShare) return;
    shownShare = share;
    progressFill.style.width = share + '%';
    progress.setAttribute('aria-valuenow', String(share));
    statusText.textContent = 'Loading Skyshot… ' + share + '%';
  }

  // One file's bytes, counted as they arrive.
  async function fetchCounted(entry) {
    const response = await fetch(entry.url);
    if (!response.ok) throw new Error(entry.url + ': ' + response.status);
    if (!response.body || typeof response.body.getReader !== 'function') {
      entry.data = new Uint8Array(await response.arrayBuffer());
      entry.got = entry.data.length;
      showProgress();
      return;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    entry.got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      entry.got = length;
      showProgress();
    }
    const data = new Uint8Array(length);
    let at = 0;
    for (const c of chunks) {
      data.set(c, at);
      at += c.length;
    }
    entry.data = data;
  }

  // Every file not loaded yet; resolves to the ones that failed (none: all here).
  function loadMissing() {
    const missing = loadList.filter((e) => !e.data);
    return Promise.allSettled(missing.map((e) => fetchCounted(e).catch((err) => {
      e.got = 0;
      showProgress();
      throw err;
    }))).then((results) => missing.filter((e, i) => results[i].status === 'rejected'));
  }

  // A file that did not come: said so, with a button that fetches what is
  // missing again (what has arrived is kept).
  function offerRetry(failedFiles) {
    return new Promise((resolve) => {
      canvas.hidden = true;
      status.classList.add('error');
      statusText.textContent = 'Skyshot could not be loaded: ' +
        failedFiles.map((e) => e.url.replace(/^.*\//, '')).join(', ') +
        ' did not arrive. Check the connection and try again.';
      const retry = document.createElement('button');
      retry.id = 'retry';
      retry.textContent = 'Reload'; // loads what is missing again, keeping what has arrived
      retry.addEventListener('click', () => {
        retry.remove();
        status.classList.remove('error');
        shownShare = -1;
        showProgress();
        resolve();
      });
      status.appendChild(retry);
    });
  }

  async function loadEverything() {
    showProgress();
    for (;;) {
      const failedFiles = await loadMissing();
      if (failedFiles.length === 0) return;
      await offerRetry(failedFiles);
    }
  }

  // ---- the module -------------------------------------------------------------------

  let host = null;
  let menuReady = false;  // the first picture with all of its art has been painted
  let firstVeilWaiting = false;

  function fetchOk(url) {
    return fetch(url).then((r) => {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r;
    });
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error(src));
      document.body.appendChild(s);
    });
  }

  const loadFailed = 'Skyshot could not be loaded. Check the connection and reload the page.';
  const bytesOf = (url) => loadList.find((e) => e.url === url).data;

  // The menu is painted with all its art: the loading screen goes, and only
  // now the first veil says "TAP TO START".
  function onMenuReady() {
    if (menuReady || failed) return;
    menuReady = true;
    status.hidden = true;
    canvas.hidden = false;
    if (firstVeilWaiting) showVeil(true);
    setTimeout(keepOffline, 20000); // in any case, once the rest had its time
  }

  const fontList = fetchOk('assets/fonts.txt').then((r) => r.text()).then(parseFonts);
  fontList.catch(() => {}); // reported where it is awaited
  loadEverything()
    .then(() => fontList)
    .then((fonts) => {
      const loaded = new Map();
      const sprites = new Map();
      for (const e of loadList) {
        if (e.url.startsWith('assets/fonts/')) loaded.set(e.url, e.data);
        if (e.url.startsWith('assets/sprites/')) {
          const blob = new Blob([e.data], { type: 'image/svg+xml' });
          sprites.set(e.url.slice('assets/sprites/'.length), URL.createObjectURL(blob));
        }
      }
      const code = URL.createObjectURL(new Blob([bytesOf('skyshot.js')], { type: 'text/javascript' }));
      return Promise.all([fonts, sprites, declareFonts(fonts, loaded), loadScript(code)]);
    })
    .then(([fonts, sprites]) => {
      host = createSkyshotHost({
        canvas,
        spriteBase: 'assets/sprites/',
        preloaded: sprites,
        fonts,
        invalidate: () => {
          if (module) module._skyshot_invalidate();
        },
        showVeil: (first) => {
          if (first && !menuReady) firstVeilWaiting = true;
          else showVeil(first);
        },
        mutedChanged: (muted) => {
          settings.muted = muted;
          saveSettings();
          showControls();
        },
        volumeChanged: (volume) => {
          settings.volume = volume;
          saveSettings();
        },
        notice: showNotice,
        fail,
        loadError: (file) => fail(loadFailed + ' (missing: ' + file + ')'),
        completeFrame: onMenuReady,
        allArtLoaded: keepOffline,
      });
      const seed = params.get('seed');
      return createSkyshot({
        host,
        arguments: seed && /^[0-9]+$/.test(seed) ? ['--seed', seed] : [],
        instantiateWasm(imports, done) {
          WebAssembly.instantiate(bytesOf('skyshot.wasm'), imports)
            .then((result) => done(result.instance, result.module))
            .catch(() => fail(loadFailed));
          return {};
        },
        onAbort: () => fail('Skyshot stopped because of an error. Please reload the page.'),
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      });
    })
    .then((instance) => {
      if (failed) return;
      module = instance;
      fitCanvas();
      tellUpright();
      if (settings.muted) module._skyshot_set_muted(1);
      if (!settings.tapGuard) module._skyshot_set_guard(0);
      module._skyshot_set_volume(settings.volume);
      module._skyshot_set_battery_saver(settings.batterySaver ? 1 : 0);
      showControls();
      placeControls();
      if (!storageOk) host.storageNotice(2);
      watchLinkedReplay();
      exposeHooks();
    })
    .catch(() => fail(loadFailed));

  // ---- hooks for tests and the benchmark ------------------------------------------

  function exposeHooks() {
    // The game as the sim's `state` prints it (harmless: it only reads).
    window.skyshotState = () => module.UTF8ToString(module._skyshot_state());
    if (!testing) return;
    window.skyshotDebug = {
      set: (name, value) => module.ccall('skyshot_debug_set', 'number', ['string', 'number'], [name, value]) === 1,
      create: (object, x, y) =>
        module.ccall('skyshot_debug_create', 'number', ['string', 'number', 'number'], [object, x, y]) === 1,
      room: (name) => module.ccall('skyshot_debug_room', 'number', ['string'], [name]) === 1,
      lastRun: () => module.UTF8ToString(module._skyshot_debug_last_run()),
      watched: () => module._skyshot_debug_watched(),
      verify: (text) => JSON.parse(module.ccall('skyshot_debug_verify', 'string', ['string'], [text])),
      step: (n) => module._skyshot_debug_step(n),
      press: (x, y) => module._skyshot_debug_press(x, y),
      release: (x, y) => module._skyshot_debug_release(x, y),
      stats: () => JSON.parse(module.UTF8ToString(module._skyshot_stats())),
      resetStats: () => module._skyshot_stats_reset(),
      artReady: () => host.allArtReady(),
      audioState: () => host.audioState(),
      veil: () => (veil.hidden ? null : veilText.textContent),
      muted: () => host.muted(),
      guard: () => module._skyshot_guard() === 1,
    };
  }

  // G switched the double-tap guard: remember what it is now.
  function rememberGuard() {
    const on = module._skyshot_guard() === 1;
    if (on === settings.tapGuard) return;
    settings.tapGuard = on;
    saveSettings();
  }

  // ---- the page's controls: sound, battery saver, fullscreen ---------------------

  const soundButton = document.getElementById('sound-toggle');
  const fullscreenButton = document.getElementById('fullscreen-toggle');
  const saverButton = document.getElementById('saver-toggle');
  const controls = document.getElementById('controls');

  function showControls() {
    soundButton.classList.toggle('off', settings.muted);
    soundButton.setAttribute('aria-pressed', settings.muted ? 'true' : 'false');
    soundButton.setAttribute('aria-label', settings.muted ? 'Sound on' : 'Sound off');
    saverButton.classList.toggle('on', settings.batterySaver);
    saverButton.setAttribute('aria-pressed', settings.batterySaver ? 'true' : 'false');
    const full = !!document.fullscreenElement;
    fullscreenButton.classList.toggle('on', full);
    fullscreenButton.setAttribute('aria-label', full ? 'Leave fullscreen' : 'Fullscreen');
    fullscreenButton.hidden = typeof document.documentElement.requestFullscreen !== 'function';
  }

  // The controls go where they cover no game button: in the bar beside the
  // letterboxed picture when there is room for them, else in its bottom-left
  // corner, below the menu's link buttons and the level's score.
  function placeControls() {
    const w = window.innerWidth;
    const h = window.innerHeight;
    const scale = Math.min(w / 960, h / 540);
    const left = (w - 960 * scale) / 2;
    const top = (h - 540 * scale) / 2;
    const size = 44;
    const gap = 8;
    let x, y, s, across;
    const shown = controls.querySelectorAll('button:not([hidden])').length;
    if (left >= size + 2 * gap) { // the left bar, stacked at its foot
      s = size;
      x = (left - s) / 2;
      y = h - gap - shown * s - (shown - 1) * gap;
      across = false;
    } else if (top >= size + 2 * gap) { // the bar below the picture, at its left
      s = size;
      x = Math.max(gap, left + gap);
      y = h - top + (top - s) / 2;
      across = true;
    } else { // the picture's corner: room pixels 6 .. 80 across, 502 .. 536 down
      s = 34 * scale;
      x = left + 6 * scale;
      y = top + 502 * scale;
      across = true;
    }
    controls.style.left = x + 'px';
    controls.style.top = y + 'px';
    controls.style.setProperty('--size', s + 'px');
    controls.style.setProperty('--gap', (across ? 6 * Math.min(1, s / 34) : gap) + 'px');
    controls.classList.toggle('across', across);
  }

  // Copy link: the best run (the one watched, or the level just won's) in the
  // address's fragment, which never reaches a server.
  const shareButton = document.getElementById('share-link');
  shareButton.addEventListener('click', () => {
    if (!module) return;
    const text = module.UTF8ToString(module._skyshot_share_link());
    if (!text) {
      showNotice('No replay to share yet: win a level first.');
      return;
    }
    const link = window.location.origin + window.location.pathname + '#replay=' + text;
    const copied = navigator.clipboard && navigator.clipboard.writeText
      ? navigator.clipboard.writeText(link) : Promise.reject(new Error('no clipboard'));
    copied.then(() => showNotice('Replay link copied.'),
      () => showNotice('The link could not be copied: ' + link));
  });
  // A link with a replay in its fragment opens watching that run.
  function watchLinkedReplay() {
    const hash = window.location.hash;
    if (!hash.startsWith('#replay=')) return;
    const why = module.ccall('skyshot_watch_link', 'string', ['string'], [hash.slice('#replay='.length)]);
    if (why) showNotice(why);
  }

  for (const b of [soundButton, saverButton, shareButton, fullscreenButton]) {
    b.addEventListener('pointerdown', (e) => e.preventDefault());
  }
  soundButton.addEventListener('click', () => {
    if (module) module._skyshot_toggle_mute();
  });
  // The battery saver: the picture is painted only when a game frame changed
  // it (30 a second, no smoothing in between) on a smaller backing store.
  saverButton.addEventListener('click', () => {
    settings.batterySaver = !settings.batterySaver;
    saveSettings();
    showControls();
    if (module) module._skyshot_set_battery_saver(settings.batterySaver ? 1 : 0);
    fitCanvas();
  });
  fullscreenButton.addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      goFullscreen();
    }
  });
  let leaving = false; // the page going away leaves fullscreen: that is no choice
  window.addEventListener('pagehide', () => {
    leaving = true;
  });
  document.addEventListener('fullscreenchange', () => {
    // Kept a moment later, and only if it still holds: a reload leaves
    // fullscreen too, sometimes reported before pagehide.
    const full = !!document.fullscreenElement;
    setTimeout(() => {
      if (leaving || full !== !!document.fullscreenElement) return;
      settings.fullscreen = full;
      saveSettings();
    }, 300);
    showControls();
    placeControls();
  });
  showControls();
  placeControls();

  // ---- keys ----------------------------------------------------------------------

  // KeyboardEvent.code -> the game's key name. WASD go by their place.
  const keyNames = {
    ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down',
    KeyW: 'w', KeyA: 'a', KeyS: 's', KeyD: 'd', ShiftLeft: 'shift', ShiftRight: 'shift',
    Space: 'space', Enter: 'enter', NumpadEnter: 'enter', Tab: 'tab', Escape: 'escape', F1: 'f1',
  };
  // Letters (and '?') that go by their label.
  const letterNames = { z: 'z', p: 'p', m: 'm', r: 'r', g: 'g', '?': 'question' };
  const heldKeys = new Set();

  function keyName(e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return null; // the browser's shortcuts
    return keyNames[e.code] || letterNames[(e.key || '').toLowerCase()] || null;
  }

  function sendKey(name, down) {
    module.ccall('skyshot_key', 'number', ['string', 'number'], [name, down ? 1 : 0]);
  }

  // - and + (or =, its key without Shift) set the volume.
  const volumeKeys = { '-': -1, '+': 1, '=': 1 };
  window.addEventListener('keydown', (e) => {
    const steps = e.ctrlKey || e.metaKey || e.altKey ? undefined : volumeKeys[e.key];
    if (steps !== undefined) {
      e.preventDefault();
      if (module && veil.hidden) module._skyshot_volume_step(steps);
      return;
    }
    const name = keyName(e);
    if (!name) return;
    e.preventDefault(); // no scrolling, no moving the focus
    if (!module || e.repeat) return;
    if (!veil.hidden && name !== 'm') {
      liftVeil(false); // the key that lifts the veil does nothing else
      return;
    }
    heldKeys.add(name);
    sendKey(name, true);
    if (name === 'g') rememberGuard();
  });
  window.addEventListener('keyup', (e) => {
    const name = keyName(e) || keyNames[e.code];
    if (!name || !module) return;
    e.preventDefault();
    if (name === 'shift' && e.shiftKey) return; // the other Shift is still held
    heldKeys.delete(name);
    sendKey(name, false);
  });
  // Keys held when the window loses the focus come up unheard: let them go.
  window.addEventListener('blur', () => {
    if (!module) return;
    for (const name of heldKeys) sendKey(name, false);
    heldKeys.clear();
  });

  // ---- gamepad ---------------------------------------------------------------------

  // The standard mapping's buttons -> the game's names; polled every
  // animation frame (the Gamepad API has no events for buttons) while a pad
  // is connected and the page is shown, so that without one nothing runs.
  const padButtons = [
    [0, 'a'], [1, 'b'], [4, 'leftshoulder'], [5, 'rightshoulder'], [7, 'righttrigger'],
    [9, 'start'], [12, 'dpup'], [13, 'dpdown'], [14, 'dpleft'], [15, 'dpright'],
    [3, 'y'], [8, 'back'],
  ];
  let padHeld = {};
  let stick = [0, 0];

  let polling = false;

  function connectedPad() {
    if (typeof navigator.getGamepads !== 'function') return null;
    try {
      return Array.from(navigator.getGamepads() || []).find((p) => p && p.connected) || null;
    } catch (e) {
      return null; // refused (a permissions policy)
    }
  }

  function startPolling() {
    if (polling || document.hidden) return;
    polling = true;
    window.requestAnimationFrame(pollPads);
  }

  function pollPads() {
    const pad = connectedPad();
    // The last pad gone or the page hidden: one more pass lets go of what
    // the pad held, then the polling stops until a pad connects or the page shows.
    polling = !!pad && !document.hidden;
    if (polling) window.requestAnimationFrame(pollPads);
    if (!module) return;
    const now = {};
    let axes = [0, 0];
    if (pad) {
      for (const [i, name] of padButtons) {
        const b = pad.buttons[i];
        if (b === undefined) continue;
        const value = typeof b === 'object' ? b.value : Number(b);
        const pressed = typeof b === 'object' ? b.pressed : value > 0.5;
        // The trigger is held past its half and let go below a third.
        now[name] = name === 'righttrigger' ? value > (padHeld[name] ? 1 / 3 : 0.5) : pressed;
      }
      axes = [Number(pad.axes[0]) || 0, Number(pad.axes[1]) || 0];
    }
    for (const [, name] of padButtons) {
      const down = !!now[name];
      if (down === !!padHeld[name]) continue;
      if (down && !veil.hidden) {
        liftVeil(false);
        continue;
      }
      module.ccall('skyshot_pad', 'number', ['string', 'number'], [name, down ? 1 : 0]);
    }
    padHeld = now;
    ['leftx', 'lefty'].forEach((axis, i) => {
      if (axes[i] === stick[i]) return;
      stick[i] = axes[i];
      module.ccall('skyshot_stick', 'number', ['string', 'number'], [axis, axes[i]]);
    });
  }
  window.addEventListener('gamepadconnected', startPolling);
  document.addEventListener('visibilitychange', () => {
    if (connectedPad()) startPolling();
  });
  if (connectedPad()) startPolling(); // a pad the browser shows the page already

  // ---- offline ----------------------------------------------------------------------

  // The copy for playing offline is made once the game and all its art are
  // here, so that it never competes with the first load for the connection.
  let offlineAsked = false;
  function keepOffline() {
    if (offlineAsked) return;
    offlineAsked = true;
    if ('serviceWorker' in navigator && window.location.protocol !== 'file:' && !params.has('nosw')) {
      navigator.serviceWorker.register('sw.js').catch(() => {}); // no offline copy then
    }
  }
})();
