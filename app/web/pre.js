// Runs inside the game's script before main: the saved game lives in the browser's IndexedDB.
// Its folder is read in before the game starts, and written back whenever the game says a
// write has landed (one flush at a time; a request during a flush queues one more).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/glam');
  FS.mount(IDBFS, {}, '/glam');
  addRunDependency('glam-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Saved game could not be read from the browser\'s storage: ' + err);
    removeRunDependency('glam-store');
  });
});

Module.glamStore = {
  busy: false,
  again: false,
  flushes: 0,
  flush: function () {
    var store = Module.glamStore;
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    FS.syncfs(false, function (err) {
      store.busy = false;
      if (err) console.warn('Saved game could not be written to the browser\'s storage: ' + err);
      else store.flushes++;
      if (store.again) {
        store.again = false;
        store.flush();
      }
    });
  },
  idle: function () {
    return !Module.glamStore.busy && !Module.glamStore.again;
  },
  // The names in the saved game's folder, and a file written there (for tests).
  files: function () {
    return FS.readdir('/glam').filter(function (n) { return n !== '.' && n !== '..'; });
  },
  write: function (name, bytes) {
    FS.writeFile('/glam/' + name, bytes);
  }
};

// Put away: a hidden page gets no animation frames, so the page itself suspends the sound at
// once and tells the game, which counts none of the time away and draws nothing until it is
// back (engine/platform/sdl/sdl_platform.cpp reads this). A phone held sideways is put away too,
// behind its "turn your phone" picture. What the store has not yet written goes to IndexedDB
// before the page may be closed.
Module.glamVisibility = { hidden: false, hides: 0, resume: false };
(function () {
  var sideways = window.matchMedia ? window.matchMedia('(orientation: landscape) and (max-height: 540px) and (pointer: coarse)') : null;
  function update() {
    var v = Module.glamVisibility;
    var away = document.visibilityState === 'hidden' || !!(sideways && sideways.matches);
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (away && !v.hidden) {
      v.hidden = true;
      v.hides++;
      if (ctx && ctx.state === 'running') {
        v.resume = true;
        ctx.suspend();
      }
      if (Module.calledRun) Module.glamStore.flush();
    } else if (!away && v.hidden) {
      v.hidden = false;
      if (v.resume && ctx) ctx.resume();
      v.resume = false;
    }
  }
  document.addEventListener('visibilitychange', update);
  if (sideways) {
    if (sideways.addEventListener) sideways.addEventListener('change', update);
    else if (sideways.addListener) sideways.addListener(update);
  }
  window.addEventListener('pagehide', function () {
    if (Module.calledRun) Module.glamStore.flush();
  });
  update();
})();
