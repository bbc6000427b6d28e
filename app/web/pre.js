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
  }
};
