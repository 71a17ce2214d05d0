// The page around the game: checks that the browser can run it, declares the
// fonts, starts the module with its host, sizes the canvas to the window,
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

  function declareFonts(list) {
    const style = document.createElement('style');
    style.textContent = list
      .map((f) => '@font-face { font-family: "' + f.family + '"; src: url("assets/fonts/' +
                  encodeURI(f.file) + '"); font-display: block; }')
      .join('\n');
    document.head.appendChild(style);
  }

  // ---- the module -------------------------------------------------------------------

  let host = null;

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

  // The code and the font list load side by side.
  const wasm = fetchOk('skyshot.wasm');
  wasm.catch(() => {}); // reported where it is awaited
  const fontList = fetchOk('assets/fonts.txt').then((r) => r.text()).then(parseFonts);
  Promise.all([fontList, loadScript('skyshot.js')])
    .then(([fonts]) => {
      declareFonts(fonts);
      host = createSkyshotHost({
        canvas,
        spriteBase: 'assets/sprites/',
        fonts,
        invalidate: () => {
          if (module) module._skyshot_invalidate();
        },
        showVeil,
        notice: showNotice,
        fail,
        loadError: (file) => fail(loadFailed + ' (missing: ' + file + ')'),
      });
      const seed = params.get('seed');
      return createSkyshot({
        host,
        arguments: seed && /^[0-9]+$/.test(seed) ? ['--seed', seed] : [],
        instantiateWasm(imports, done) {
          wasm
            .then((response) =>
              (typeof WebAssembly.instantiateStreaming === 'function'
                ? WebAssembly.instantiateStreaming(response.clone(), imports).catch(() =>
                    response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports)))
                : response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports))))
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
      status.hidden = true;
      fitCanvas();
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
      stats: () => JSON.parse(module.UTF8ToString(module._skyshot_stats())),
      resetStats: () => module._skyshot_stats_reset(),
      artReady: () => host.allArtReady(),
      audioState: () => host.audioState(),
      veil: () => (veil.hidden ? null : veilText.textContent),
    };
  }

  // ---- offline ----------------------------------------------------------------------

  if ('serviceWorker' in navigator && window.location.protocol !== 'file:' && !params.has('nosw')) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {}); // no offline copy then
    });
  }
})();
