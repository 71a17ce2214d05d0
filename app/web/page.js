// The page around the game: checks that the browser can run it, loads the code,
// the fonts and the menu's art behind a progress bar (with a retry when a file
// does not come), starts the module with its host, sizes the canvas to the window,
// forwards pointer input, shows the veils, notices and errors, and keeps a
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

  // ---- the canvas ---------------------------------------------------------------

  // The canvas covers the window in device pixels; the game letterboxes itself.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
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
    if (!module) return;
    host.unlockAudio();
    if (veilIsFirst && e.pointerType !== 'mouse') goFullscreen();
    veil.hidden = true;
    module._skyshot_resume();
  });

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
      if (!storageOk) host.storageNotice(2);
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
      step: (n) => module._skyshot_debug_step(n),
      press: (x, y) => module._skyshot_debug_press(x, y),
      release: (x, y) => module._skyshot_debug_release(x, y),
      stats: () => JSON.parse(module.UTF8ToString(module._skyshot_stats())),
      resetStats: () => module._skyshot_stats_reset(),
      artReady: () => host.allArtReady(),
      audioState: () => host.audioState(),
      veil: () => (veil.hidden ? null : veilText.textContent),
    };
  }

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
