// The page around the game (joined in front of the game's own script):
// the command line from the address, the data folder kept in IndexedDB, the
// loading bar, and words for a parent when something is missing.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var canvas = document.getElementById('canvas');
  var bar = document.querySelector('#bar > div');
  var loading = document.getElementById('loading');
  var noticeBox = document.getElementById('notice');
  var noticeTimer = 0;

  function notice(text) {
    console.warn('brindlebake page: ' + text);
    noticeBox.textContent = text;
    noticeBox.classList.add('shown');
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { noticeBox.classList.remove('shown'); }, 8000);
  }

  // index.html?--autoplay&--seed=7 is `brindlebake --autoplay --seed 7`.
  var args = [];
  location.search.replace(/^\?/, '').split('&').forEach(function (item) {
    if (!item) return;
    item = decodeURIComponent(item.replace(/\+/g, ' '));
    var eq = item.indexOf('=');
    if (item.lastIndexOf('--', 0) === 0 && eq > 0) {
      args.push(item.slice(0, eq), item.slice(eq + 1));
    } else {
      args.push(item);
    }
  });
  Module.arguments = args;
  canvas.className = args.indexOf('--size') >= 0 ? 'sized' : 'fill';
  Module.canvas = canvas;

  if (window.brindlebakeNoWebGL) {
    // Nothing to run: the message is up. The game would fail the same way.
    Module.noInitialRun = true;
  }

  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  // Loading: the data package's download reports "… (loaded/total)".
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) bar.style.width = Math.min(100, 100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
  };
  Module.onRuntimeInitialized = function () {
    bar.style.width = '100%';
    if (!window.brindlebakeNoWebGL) loading.classList.add('gone');
  };
  Module.onAbort = function (what) {
    var text = String(what || '');
    if (/data file|preload|XHR|NetworkError|Failed to fetch|wasm/i.test(text)) {
      brindlebakeStop("The game's files could not be downloaded. Check the connection and reload the page.");
    } else {
      brindlebakeStop('The game stopped unexpectedly. Reloading the page starts it again.');
    }
  };
  // A script that does not load, or the data package's download failing
  // (its loader throws "NetworkError for: index.data", or the server's status).
  window.addEventListener('error', function (e) {
    var src = (e && e.target && e.target.src) || '';
    var text = (e && e.message) || '';
    if (src || /NetworkError|index\.data|Loading data file failed/.test(text)) {
      brindlebakeStop("The game's files could not be downloaded. Check the connection and reload the page.");
    }
  }, true);

  // The data folder (/data): IndexedDB through IDBFS, read in before the game
  // starts, saved after the game's writes (dataFolderChanged) and when the
  // page is hidden. Saves never overlap: one asked for during a save follows it.
  var persistent = false, saving = false, again = false, quotaTold = false;
  function save() {
    if (!persistent) return;
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) {
        if (!quotaTold) {
          quotaTold = true;
          notice('The browser has no room left to keep the photos and settings. ' +
                 'The game goes on; freeing space in the browser keeps what comes next.');
        }
      }
      if (again) { again = false; save(); }
    });
  }
  var soon = 0;
  // True once everything written has reached IndexedDB (tests wait for it before a reload).
  window.brindlebakeDataSaved = function () { return !saving && !again && !soon; };
  Module.saveDataSoon = function () {
    // After the frame that wrote has returned to the browser: every write is whole.
    if (!soon) soon = setTimeout(function () { soon = 0; save(); }, 0);
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    var hasIdb = false;
    try { hasIdb = typeof indexedDB !== 'undefined' && indexedDB !== null; } catch (e) {}
    if (!hasIdb) {
      notice('This browser will not keep photos and settings (private browsing?). The game plays on without them.');
      return;
    }
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('brindlebake-data');
    FS.syncfs(true, function (err) {
      if (err) {
        notice('This browser will not keep photos and settings (private browsing?). The game plays on without them.');
      } else {
        persistent = true;
      }
      removeRunDependency('brindlebake-data');
    });
  });
  // Hidden, the browser stops the frames (the game pauses); its sound is
  // stopped too, and comes back with the page.
  document.addEventListener('visibilitychange', function () {
    var hidden = document.visibilityState === 'hidden';
    if (hidden) save();
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) {
      var change = hidden ? audio.suspend() : audio.resume();
      if (change && change.catch) change.catch(function () {});
    }
  });
  window.addEventListener('pagehide', save);

  Module.onGameExit = function (code) {
    save();
    // A player who left the game (not a run the address asked to stop) is told how to come back.
    if (args.indexOf('--autoplay') < 0 && args.indexOf('--seconds') < 0) {
      brindlebakeStop(code === 0 ? 'Thanks for baking! Reload the page to play again.'
                                 : 'The game stopped. Reloading the page starts it again.');
    }
  };

  // No pinch or double-tap zoom of the page, no scrolling: every touch is the game's.
  ['gesturestart', 'gesturechange', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, {passive: false});
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, {passive: false});
})();
