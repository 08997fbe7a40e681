// Runs inside the game's module before main(): the data folder on IndexedDB, its flushing, and
// the page facts the engine asks for (WebPage in the engine layer is the other side).

// The data folder (save file and preferences) lives in IndexedDB, read in before main starts.
// A browser that refuses storage still plays from memory; the page says so once.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('kl-storage');
  try {
    FS.syncfs(true, function (err) {
      if (err) Module.klStorageRefused(err);
      removeRunDependency('kl-storage');
    });
  } catch (e) {
    Module.klStorageRefused(e);
    removeRunDependency('kl-storage');
  }
});

Module.klStorageOff = false;
Module.klStorageRefused = function (err) {
  if (Module.klStorageOff) return;
  Module.klStorageOff = true;
  console.warn('Storage refused (' + (err && err.message ? err.message : err) + '): progress will not be kept');
  if (Module.onStorageRefused) Module.onStorageRefused();
};

// Writes the data folder to IndexedDB. Called after every completed save; a call that comes
// while one is under way runs once more after it, so the last state always lands.
Module.klPersisting = false;
Module.klPersistAgain = false;
Module.klPersist = function () {
  if (Module.klStorageOff) return;
  if (Module.klPersisting) {
    Module.klPersistAgain = true;
    return;
  }
  Module.klPersisting = true;
  FS.syncfs(false, function (err) {
    Module.klPersisting = false;
    if (err) return Module.klStorageRefused(err);
    if (Module.onPersisted) Module.onPersisted();
    if (Module.klPersistAgain) {
      Module.klPersistAgain = false;
      Module.klPersist();
    }
  });
};

// The screen's safe-area insets (a notch, rounded corners) in drawable pixels.
Module.klSafeArea = function () {
  var probe = document.getElementById('safe-area-probe');
  var ratio = window.devicePixelRatio || 1;
  if (!probe) return { top: 0, right: 0, bottom: 0, left: 0 };
  var s = getComputedStyle(probe);
  return {
    top: (parseFloat(s.paddingTop) || 0) * ratio,
    right: (parseFloat(s.paddingRight) || 0) * ratio,
    bottom: (parseFloat(s.paddingBottom) || 0) * ratio,
    left: (parseFloat(s.paddingLeft) || 0) * ratio,
  };
};
