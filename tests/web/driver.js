// Plays the game in the page through window.mewstack.command, the way the desktop's autoplay does
// (src/app/Autoplay.cpp), on the page's own clock. Injected by the test runner; every step answers
// or throws with what it waited for.
'use strict';
window.play = (() => {
  const cmd = async (c) => JSON.parse(await window.mewstack.command(JSON.stringify(c)));
  const ok = async (c) => {
    const a = await cmd(c);
    if (!a.ok) throw new Error(JSON.stringify(c) + ' answered ' + JSON.stringify(a));
    return a;
  };
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  const advance = (seconds) => ok({ cmd: 'advance', seconds });
  const FIELDS = ['FlagKindOfGame', 'canDropCat', 'catInPlayX', 'belowCatX', 'gameOverState', 'rescue',
                  'dailyWheel', 'tutorial'];
  const state = () => cmd({ cmd: 'state', fields: FIELDS });
  async function waitState(what, seconds, pred) {
    const end = performance.now() + seconds * 1000;
    while (performance.now() < end) {
      const s = await state();
      if (s.ok && pred(s)) return s;
      await frame();
    }
    throw new Error('waited ' + seconds + ' s for ' + what);
  }
  const active = async (name) => (await cmd({ cmd: 'get', name })).active === true;
  async function tapThroughPopups() {
    for (let guard = 0; guard < 64 && await active('TutorialBlocker'); ++guard) {
      await cmd({ cmd: 'tap', name: 'TutorialDialog' });
      await advance(0.3);
    }
  }
  async function consent() {
    const end = performance.now() + 20000;
    while (performance.now() < end) {
      if ((await state()).ok) return;
      for (const b of ['ConsentAdultButton', 'ConsentAcceptButton'])
        if (await active(b)) await cmd({ cmd: 'tap', name: b });
      await frame();
    }
    throw new Error('the game scene never came up after the consent dialog');
  }
  async function rescue() {
    const st = (s) => (s.rescue ? s.rescue.state : '');
    if (!(await active('LobbyWindow')) || !st(await state())) return;
    await ok({ cmd: 'tap', name: 'LobbyWindow' });
    await waitState('the rescue to open', 15, (s) => st(s) === 'Open' && s.rescue.flashing === false);
    await ok({ cmd: 'tap', name: 'InventoryButton' });
    await advance(0.6);
    await ok({ cmd: 'tap', name: 'InventorySlot_0' });
    await advance(0.5);
    if (await active('toyStoreUI')) {
      await ok({ cmd: 'tap', name: 'BuyToyButton_0' });
      await advance(0.5);
      await ok({ cmd: 'tap', name: 'InventorySlot_0' });
      await advance(0.6);
    }
    await waitState('a toy to wave at the bush', 8, (s) => st(s) === 'ToyPlaced');
    const toy = await ok({ cmd: 'get', name: 'toyObject' });
    const [x, y] = toy.screen;
    await ok({ cmd: 'press', x, y });
    for (let i = 0; i < 900 && st(await state()) !== 'Reward'; ++i)
      await cmd({ cmd: 'move', x: x + (i % 2 ? 60 : -60), y });
    await ok({ cmd: 'release', x, y });
    const end = performance.now() + 20000;
    while (!(await active('RewardCloseButton'))) {
      if (performance.now() > end) throw new Error('the rescued cat\'s reward never showed');
      await frame();
    }
    await advance(1.0);
    await ok({ cmd: 'tap', name: 'RewardCloseButton' });
    await advance(1.0);
    await ok({ cmd: 'tap', name: 'RescueBackButton' });
    await waitState('the lobby after the rescue', 15, (s) => st(s) === 'Closed' && s.FlagKindOfGame === 0);
    await advance(0.5);
    await tapThroughPopups();
  }
  async function treat() {
    if (!(await active('TreatsJar'))) return;
    await ok({ cmd: 'tap', name: 'TreatsJar' });
    await advance(0.8);
    if (!(await active('treatStoreUI'))) return;
    await ok({ cmd: 'tap', name: 'btnBuyTreat' });
    await advance(0.8);
    await ok({ cmd: 'tap', name: 'TreatsJar' });
    await advance(1.0);
    const t = await cmd({ cmd: 'get', name: 'treatObject' }), c = await cmd({ cmd: 'get', name: 'LobbyCat' });
    if (!t.screen || !c.screen) return;
    const [x0, y0] = t.screen, [x1, y1] = c.screen;
    await ok({ cmd: 'press', x: x0, y: y0 });
    for (let i = 1; i <= 20; ++i) await cmd({ cmd: 'move', x: x0 + (x1 - x0) * i / 20, y: y0 + (y1 - y0) * i / 20 });
    await ok({ cmd: 'release', x: x1, y: y1 });
    try { await waitState('the cat to eat', 10, () => false); } catch (e) { /* the popup decides */ }
    await tapThroughPopups();
  }
  // The first-time tutorial: granny's letter, its popups, the rescue and the treat.
  async function tutorial() {
    const letter = (s) => (s.tutorial ? s.tutorial.letter : 'closed');
    if (letter(await state()) === 'closed') return false;
    await ok({ cmd: 'tap', name: 'closedEnvelope' });
    await waitState('granny\'s letter to be read', 90, (s) => letter(s) === 'read');
    await ok({ cmd: 'tap', name: 'GrannyLetter' });
    await tapThroughPopups();
    await rescue();
    await treat();
    return true;
  }
  async function closeWheel() {
    const s = await state();
    if (s.dailyWheel && s.dailyWheel.open) {
      await ok({ cmd: 'tap', name: 'btnCloseDailyWheel' });
      await waitState('the wheel to close', 8, (st) => !st.dailyWheel.open);
    }
  }
  async function lobby() {
    await consent();
    await waitState('the lobby', 20, (s) => s.FlagKindOfGame === 0);
    await advance(0.5);
  }
  async function startRun() {
    await closeWheel();
    await ok({ cmd: 'tap', name: 'LobbyCat' });
    await waitState('the run to start', 15, (s) => s.FlagKindOfGame === 1 && s.canDropCat === true);
  }
  // Drops one cat, aligned (or far off to topple); answers the state after the landing.
  async function drop(topple) {
    const s0 = await waitState('a cat to drop', 25, (s) => s.gameOverState === true || (s.canDropCat === true && s.catInPlayX !== null));
    if (s0.gameOverState) return s0;
    await waitState(topple ? 'the cat far off' : 'the cat above the tower', 25, (s) => {
      if (s.catInPlayX === null) return false;
      if (s.belowCatX === null) return !topple;
      const d = Math.abs(s.catInPlayX - s.belowCatX);
      return topple ? d >= 1.8 : d < 0.35;
    });
    await ok({ cmd: 'tap', name: 'TapArea' });
    return waitState('the landing', 25, (s) => s.gameOverState === true || s.canDropCat === true);
  }
  // Drops cats far off until the tower falls and the end-of-run panel shows (a cat far off may still
  // catch on the tower's edge and stay).
  async function topple() {
    for (let attempt = 0; attempt < 4; ++attempt) {
      const s = await drop(true);
      const end = performance.now() + 20000;
      while (performance.now() < end) {
        if (await active('Game_Over_UI')) return;
        const st = await state();
        if (st.ok && !st.gameOverState && st.canDropCat && st.catInPlayX !== null) break;
        await frame();
      }
    }
    throw new Error('the end-of-run panel never came up');
  }
  const prefs = async () => (await ok({ cmd: 'prefs' })).prefs;
  const full = () => ok({ cmd: 'state' });
  return { cmd, ok, advance, state, full, waitState, active, consent, tutorial, closeWheel, lobby, startRun, drop,
           topple, prefs, frame };
})();
true;
