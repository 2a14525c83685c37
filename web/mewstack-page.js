// The page around the game: it mounts the persistent storage (IndexedDB) and restores it before the
// game starts, writes the game's configuration (the time, promo-code and probe addresses on this page's
// own origin, plus whatever the publisher's optional mewstack.toml beside the page adds, such as the
// promo secret), passes the player's language, registers the service worker (offline play, updates),
// turns the browser's back gesture into the game's back key, and exposes the automation protocol:
//   await window.mewstack.ready;                        // the first frame is drawn
//   const answer = await window.mewstack.command('{"cmd":"state"}');   // one JSON line in and out
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const answers = new Map();
  let nextId = 1;
  let readyResolve;
  const ready = new Promise((resolve) => { readyResolve = resolve; });

  // One copy to IndexedDB at a time; a commit that lands meanwhile is copied right after.
  let copying = false, copyAgain = false, copies = 0;
  function persist() {
    if (copying) { copyAgain = true; return; }
    copying = true;
    FS.syncfs(false, (err) => {
      copying = false;
      if (err) console.error('mewstack: saving to the browser storage failed', err);
      else copies++;
      if (copyAgain) { copyAgain = false; persist(); }
    });
  }

  function language() {
    const asked = params.get('lang');
    if (asked) return asked;
    return (navigator.language || 'en').split('-')[0].toLowerCase();
  }

  async function configuration() {
    const origin = location.origin;
    const given = { time_server_url: origin + '/server-tools/ServerTime.php',
                    probe_url: origin + '/probe',
                    promo_url_template: origin + '/mewstack/pcoder.php?code={0}&hash={1}' };
    let extra = '';
    try {
      const reply = await fetch('mewstack.toml', { cache: 'no-store' });
      if (reply.ok) extra = await reply.text();
    } catch (e) { /* offline: the addresses alone */ }
    let text = '# Written by the page: this origin\'s addresses, then the publisher\'s mewstack.toml\n';
    for (const [key, value] of Object.entries(given))
      if (!new RegExp('^\\s*' + key + '\\s*=', 'm').test(extra)) text += key + ' = "' + value + '"\n';
    return text + extra + '\n';
  }
  const config = configuration();

  const canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', (e) => { e.preventDefault(); }, false);
  // A press on the canvas must not scroll, zoom or open a menu.
  for (const type of ['touchstart', 'touchmove', 'contextmenu'])
    canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  window.Module = {
    canvas,
    // ?seed=N fixes the game's random numbers (tests compare pictures with the desktop's).
    arguments: ['--data-dir', '/persist/mewstack', '--config', '/config/mewstack.toml', '--language', language()]
      .concat(/^[0-9]+$/.test(params.get('seed') || '') ? ['--seed', params.get('seed')] : [])
      // ?clock=virtual: frames of exactly 1/60 s, run only for the automation's commands (as headless).
      .concat(params.get('clock') === 'virtual' ? ['--virtual-clock'] : []),
    preRun: [function () {
      ENV.MEWSTACK_DATA = '/data';
      FS.mkdir('/persist');
      FS.mount(IDBFS, {}, '/persist');
      FS.mkdir('/config');
      addRunDependency('mewstack-storage');
      FS.syncfs(true, (err) => {
        if (err) console.error('mewstack: the browser storage could not be read', err);
        config.then((text) => {
          FS.writeFile('/config/mewstack.toml', text);
          removeRunDependency('mewstack-storage');
        });
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    mewstackAnswer(id, line) {
      const resolve = answers.get(id);
      answers.delete(id);
      if (resolve) resolve(line);
    },
    mewstackReady() { window.mewstack.readyAt = performance.now(); readyResolve(); },
    mewstackPersist: persist,
  };

  window.mewstack = {
    ready,
    // One JSON command line in, a Promise of its one JSON answer line out (see the README).
    command(line) {
      return ready.then(() => new Promise((resolve) => {
        const id = nextId++;
        answers.set(id, resolve);
        const text = Module.stringToNewUTF8(String(line));
        Module._mewstack_command(id, text);
        Module._free(text);
      }));
    },
    // Copies of the store to IndexedDB finished so far, and whether one is under way.
    storage() { return { copies, copying: copying || copyAgain }; },
  };

  // The back gesture: one history entry of our own, put back each time it is used.
  history.pushState({ mewstack: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ mewstack: true }, '');
    if (Module._mewstack_back) Module._mewstack_back();
  });

  // Hidden, the game stands still (the browser stops its frames, the game commits its store); its
  // sound stops with it instead of playing on behind another app, and comes back with the page.
  document.addEventListener('visibilitychange', () => {
    const sound = Module.SDL2 && Module.SDL2.audioContext;
    if (!sound) return;
    (document.hidden ? sound.suspend() : sound.resume()).catch(() => { /* not started yet: the first touch does */ });
  });

  if ('serviceWorker' in navigator && params.get('sw') !== '0') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('mewstack: no offline copy', e));
  }
})();
