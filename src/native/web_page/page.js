// Runs inside safari.js before the game (emcc --pre-js): the writable folder "/store" is kept
// in IndexedDB. It is read back before main() starts and written when the game's store flushes
// (native::syncWritableToBrowserStorage) and when the page is hidden or left.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/store");
  FS.mount(IDBFS, {}, "/store");
  addRunDependency("safari-store");
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn("store: cannot read the saved progress back: " + error);
    }
    removeRunDependency("safari-store");
  });
});

Module.safariStorage = {
  busy: false,
  again: false,
  sync: function () {
    var storage = Module.safariStorage;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, function (error) {
      storage.busy = false;
      if (error) {
        console.warn("store: cannot keep the progress in the browser: " + error);
      }
      if (storage.again) {
        storage.again = false;
        storage.sync();
      }
    });
  },
};

window.addEventListener("pagehide", function () {
  if (Module.calledRun) {
    Module.safariStorage.sync();
  }
});
