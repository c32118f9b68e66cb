// The page's side of the game (put before emscripten's code): the loading bar, the sound started
// by the first gesture, the player's data folder kept in IndexedDB, and its syncing after each
// committed write and when the page hides.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var DATA_DIR = '/data';
  var loading = Module.buzzpawLoading || null;

  function showStatus(text) {
    if (loading && loading.status) loading.status.textContent = text;
  }

  // emscripten reports the content download as "Downloading data... (got/total)".
  Module.setStatus = function (text) {
    if (!text) return;
    var m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
    if (m && loading && loading.fill) {
      var share = Math.min(1, Number(m[1]) / Math.max(1, Number(m[2])));
      loading.fill.style.width = (share * 100).toFixed(1) + '%';
      showStatus('Loading… ' + Math.round(share * 100) + '%');
    } else if (!/^Running/.test(text)) {
      showStatus(text.replace(/\.\.\./, '…'));
    }
  };

  // The game's first frame is on the canvas: the bar goes.
  Module.buzzpawStarted = function () {
    if (loading && loading.fill) loading.fill.style.width = '100%';
    if (loading && loading.box) loading.box.classList.add('done');
    document.documentElement.dataset.buzzpaw = 'running';
  };

  Module.onAbort = function (what) {
    if (loading && loading.box) loading.box.classList.remove('done');
    showStatus('The game stopped: ' + what);
    document.documentElement.dataset.buzzpaw = 'stopped';
  };

  // One sync at a time; writes during one ask for one more after it.
  var syncing = false, again = false;
  function syncStore() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    again = false;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('store.sync: the saved game could not be copied to IndexedDB: ' + error);
      else Module.buzzpawSyncs = (Module.buzzpawSyncs || 0) + 1;
      if (again) syncStore();
    });
  }
  Module.buzzpawSyncStore = syncStore;
  Module.buzzpawSyncIdle = function () { return !syncing && !again; };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // The data folder comes back from IndexedDB before the game starts and reads its store.
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    ENV.BUZZPAW_DATA_DIR = DATA_DIR;
    addRunDependency('buzzpaw-data');
    FS.syncfs(true, function (error) {
      if (error) console.warn('store.load: the saved game could not be read from IndexedDB: ' + error + '; starting afresh');
      removeRunDependency('buzzpaw-data');
    });
  });

  // A phone's browser lets a page's sound start only within a gesture: the end of a touch, a
  // mouse press, a key. SDL's own listener resumes on the start of a touch, which is not one, and
  // only once; so every gesture resumes the sound while it is held (capture: nothing stops it).
  function startSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, startSound, true);
  });

  function flush() {
    if (typeof FS !== 'undefined' && FS.syncfs && document.documentElement.dataset.buzzpaw === 'running') syncStore();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
})();
