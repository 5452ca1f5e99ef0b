// The page around the presentation: checks what the browser offers, downloads and checks the
// data package with a progress bar, starts the program on the start button (sound needs a
// click) and passes keys in. With ?digest=FROM,TO,FPS it renders those frames offline instead
// and lists their SHA-256 digests in #digests, as `sablewind --digest` prints them.
//
// The scripts loaded after this one (full screen, touch controls, the wake lock, the sound's
// recovery) work through window.sablewind and the 'sablewind-state' event on the document,
// sent with the state each time it changes: ready, running, ended or failed.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const message = $('message');
  const startButton = $('start');
  const progress = $('progress');
  let failed = false;
  let running = false;
  const errorLines = [];

  function say(text) {
    if (!failed) message.textContent = text;
  }

  function setState(state) {
    document.body.dataset.state = state;
    document.dispatchEvent(new CustomEvent('sablewind-state', { detail: state }));
  }

  function fail(text) {
    if (failed) return;
    failed = true;
    message.textContent = text;
    message.className = 'failure';
    startButton.disabled = true;
    startButton.textContent = 'Cannot start';
    progress.hidden = true;
    setState('failed');
  }

  window.addEventListener('error', (event) => fail('Error: ' + (event.message || 'a script failed')));
  window.addEventListener('unhandledrejection', (event) => fail('Error: ' + String(event.reason)));

  const query = new URLSearchParams(location.search);
  const digestRange = query.get('digest');
  // ?bench: the scene frame costs (scene_frames.js, built by build-web.sh --bench).
  const bench = query.has('bench');
  const offline = digestRange !== null || bench;
  // ?audio-delay=MS: as --audio-delay, for sound that reaches the viewer later than the browser
  // reports (a television, a receiver); the picture waits for it, negative moves it ahead.
  const audioDelay = query.get('audio-delay');

  if (audioDelay !== null && !(/^-?[0-9]+(\.[0-9]+)?$/.test(audioDelay) && Math.abs(Number(audioDelay)) <= 1000)) {
    fail('?audio-delay= wants milliseconds from -1000 to 1000, e.g. ?audio-delay=120');
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which the presentation needs.');
    return;
  }
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  if (!offline && !AudioContextClass) {
    fail('This browser has no Web Audio, which the presentation needs for its music.');
    return;
  }

  // --- the program -----------------------------------------------------------------------------

  const Module = (window.Module = {
    noInitialRun: true,
    print: (line) => (Module.onPrint ? Module.onPrint(line) : console.log(line)),
    printErr: (line) => {
      errorLines.push(line);
      console.warn(line);
    },
    onAbort: (what) => fail('The presentation stopped: ' + what + ' ' + errorLines.slice(-3).join(' ')),
    onExit: (code) => {
      running = false;
      if (code !== 0)
        fail('The presentation could not start: ' + (errorLines.slice(-3).join(' ') || 'exit status ' + code));
    },
    onFrameLine: (line) => ($('frame-line').textContent = line),
    onPresentationEnded: () => {
      running = false;
      $('ended').hidden = false;
      setState('ended');
      say('Ended. Reload the page to watch again.');
    },
  });

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load ' + src));
      document.body.appendChild(script);
    });
  }

  async function hex(buffer) {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
    return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // The data package, read here so the page shows its progress and refuses a damaged one before
  // the program sees it; the packager's loader then takes it from getPreloadedPackage.
  async function fetchData() {
    const manifestResponse = await fetch('sablewind-data.json', { cache: 'no-cache' });
    if (!manifestResponse.ok) throw new Error('The data package is missing (sablewind-data.json: ' + manifestResponse.status + ').');
    const manifest = await manifestResponse.json();
    const response = await fetch('sablewind.data');
    if (!response.ok) throw new Error('The data package is missing (sablewind.data: ' + response.status + ').');
    const bytes = new Uint8Array(manifest.size);
    let received = 0;
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (received + value.length > bytes.length) throw new Error('The data package is damaged (larger than expected).');
      bytes.set(value, received);
      received += value.length;
      progress.value = received / manifest.size;
      say('Loading the data: ' + Math.round((100 * received) / manifest.size) + ' %');
    }
    if (received !== manifest.size) throw new Error('The data package is damaged (' + received + ' of ' + manifest.size + ' bytes).');
    if (window.crypto && crypto.subtle && (await hex(bytes.buffer)) !== manifest.sha256)
      throw new Error('The data package is damaged (its checksum does not match).');
    return bytes.buffer;
  }

  function runtimeReady() {
    return new Promise((resolve) => {
      Module.onRuntimeInitialized = resolve;
    });
  }

  async function load() {
    // offline.js: on a first visit, the files go through the service worker that keeps them.
    await window.sablewindServiceWorker;
    const data = await fetchData();
    // Asked first, so a folder without its program says so instead of the runtime's abort text.
    const program = bench ? 'scene_frames' : 'sablewind';
    const wasm = await fetch(program + '.wasm', { method: 'HEAD', cache: 'no-cache' });
    if (!wasm.ok) throw new Error('The program is missing (' + program + '.wasm: ' + wasm.status + ').');
    Module.getPreloadedPackage = () => data;
    const ready = runtimeReady();
    await loadScript('sablewind-data.js');
    await loadScript(program + '.js');
    say('Starting the program…');
    await ready;
  }

  // --- offline digests -------------------------------------------------------------------------

  function runDigests() {
    const parts = digestRange.split(',');
    if (parts.length !== 3 || parts.some((p) => p === '' || isNaN(Number(p)))) {
      fail('?digest= wants FROM,TO,FPS, e.g. ?digest=20,21,60');
      return;
    }
    const [from, to, fps] = parts;
    const digests = [];
    Module.onPrint = (line) => {
      const fields = line.trim().split(/\s+/);
      if (fields.length === 3) digests.push(fields[2]);
    };
    say('Rendering frames ' + from + ' to ' + to + ' s at ' + fps + ' per second…');
    const status = Module.callMain(['--digest', '--fps', fps, '--from', from, '--to', to]);
    if (status !== 0 && status !== undefined) {
      fail('Rendering the digests failed: ' + errorLines.slice(-3).join(' '));
      return;
    }
    const list = $('digests');
    list.textContent = digests.join('\n');
    list.hidden = false;
    say(digests.length + ' frame digests.');
    document.title = 'digests ready';
  }

  function runBench() {
    const lines = [];
    Module.onPrint = (line) => lines.push(line);
    say('Timing every scene…');
    Module.callMain([]);
    const list = $('digests');
    list.textContent = lines.join('\n');
    list.hidden = false;
    document.title = 'bench ready';
  }

  // --- live ------------------------------------------------------------------------------------

  const KEYS = { Escape: 27, ArrowLeft: 37, ArrowRight: 39, Digit1: 49, Numpad1: 49, F5: 116 };

  // A key for the program, as a Windows virtual-key code (the touch controls press them too).
  function press(virtualKey) {
    if (running) Module._web_key_down(virtualKey);
  }

  document.addEventListener('keydown', (event) => {
    if (!running || !(event.code in KEYS)) return;
    event.preventDefault();
    press(KEYS[event.code]);
  });

  function start() {
    if (running || failed) return;
    let context;
    try {
      context = new AudioContextClass({ sampleRate: 44100, latencyHint: 'interactive' });
    } catch (e) {
      fail('Web Audio cannot play at 44 100 Hz here: ' + e.message);
      return;
    }
    context.resume();
    Module.audioContext = context;
    startButton.disabled = true;
    startButton.textContent = 'Playing';
    progress.hidden = true;
    say('');
    running = true;
    setState('running');
    try {
      Module.callMain(audioDelay === null ? [] : ['--audio-delay', audioDelay]);
    } catch (e) {
      if (e !== 'unwind' && !(e && e.name === 'ExitStatus')) throw e;
    }
  }

  // What the page's tests read: the time the pictures follow and the audio context's (whose
  // clock stands still while it is not running; the pictures then follow the page's clock).
  window.sablewind = {
    demoTime: () => Module._web_demo_time(),
    audioTime: () => (Module.audioContext ? Module.audioContext.currentTime : 0),
    audioRunning: () => Boolean(Module.audioContext && Module.audioContext.state === 'running'),
    audioContext: () => Module.audioContext || null,
    press,
    say,
  };

  load().then(
    () => {
      if (failed) return;
      if (digestRange) {
        runDigests();
        return;
      }
      if (bench) {
        runBench();
        return;
      }
      progress.value = 1;
      startButton.textContent = 'Start';
      startButton.disabled = false;
      startButton.addEventListener('click', start);
      say('Ready: press Start (the music needs a click to begin).');
      setState('ready');
    },
    (error) => fail(error.message)
  );
})();
