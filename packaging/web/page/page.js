// The page around the game: URL parameters as its command line, the saved data in IndexedDB,
// sound started at the first touch or key, and the offline cache.
'use strict';
(function () {
  var params = new URLSearchParams(location.search);
  var statusBox = document.getElementById('status');
  var stateBox = document.getElementById('state');

  // ?level=N&input=Replays/Level1.txt&frames=N&print-state[&seed=N&scene=Home&renderer=software]: the flags of the
  // desktop game. Content paths are relative to the content folder.
  var args = [];
  var valued = { level: '--level', frames: '--frames', seed: '--seed', scene: '--scene', renderer: '--renderer' };
  var paths = { input: '--input', replay: '--replay' };
  params.forEach(function (value, key) {
    if (valued[key]) args.push(valued[key], value);
    else if (paths[key]) args.push(paths[key], '/content/' + value.replace(/^\/+/, ''));
    else if (key === 'print-state') args.push('--print-state');
    else if (key === 'hash-trace') args.push('--hash-trace');
  });

  // Writes go to IndexedDB once the file that changed is closed: one sync at a time, and one more
  // after it when something changed meanwhile.
  // The sync starts after the frame that wrote: its temporary files are renamed by then.
  var syncing = false, dirty = false, queued = false;
  function persist() {
    if (queued) return;
    queued = true;
    setTimeout(function () { queued = false; syncNow(); }, 0);
  }
  function syncNow() {
    if (syncing) { dirty = true; return; }
    syncing = true; dirty = false;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('brickbound: cannot write the saved data to IndexedDB: ' + err);
      if (dirty) syncNow();
      else if (Module.onPersisted) Module.onPersisted();
    });
  }
  function underSave(path) { return typeof path === 'string' && path.indexOf('/save/') === 0; }

  function mountSaves() {
    FS.mkdir('/save');
    // ?fresh-save: the saved data starts empty and stays in memory (tests, a clean look).
    if (params.has('fresh-save')) return;
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('brickbound: cannot read the saved data from IndexedDB: ' + err);
      var close = FS.close, rename = FS.rename, unlink = FS.unlink;
      FS.close = function (stream) {
        var r = close.apply(this, arguments);
        if (stream && underSave(stream.path) && (stream.flags & 3) !== 0) persist();
        return r;
      };
      FS.rename = function (from, to) {
        var r = rename.apply(this, arguments);
        if (underSave(from) || underSave(to)) persist();
        return r;
      };
      FS.unlink = function (path) {
        var r = unlink.apply(this, arguments);
        if (underSave(path)) persist();
        return r;
      };
      removeRunDependency('saves');
    });
  }

  function print(text) {
    console.log(text);
    // The run's state line, as the desktop game prints it with --print-state.
    if (params.has('print-state') && text.charAt(0) === '{') stateBox.textContent = text;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [mountSaves],
    print: print,
    printErr: function (text) { console.warn(text); },
    persistSaves: persist,
    // The state line of the run so far (the JSON of --print-state).
    gameState: function () { return JSON.parse(UTF8ToString(_bb_web_state())); },
    setStatus: function (text) {
      statusBox.textContent = text;
      statusBox.style.display = text ? 'block' : 'none';
    },
    onRuntimeInitialized: function () { statusBox.style.display = 'none'; },
  };

  // Browsers start sound only after a gesture: SDL's audio resumes its context at the first touch,
  // click or key (emscripten's autoResumeAudioContext).
  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }

  // The game's own frames stop in a hidden tab (no animation frames); sound is paused with them.
  document.addEventListener('visibilitychange', function () {
    var sdl = Module.SDL2;
    if (!sdl || !sdl.audioContext) return;
    if (document.hidden) sdl.audioContext.suspend(); else resumeSound();
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('no-offline')) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.warn('brickbound: no offline copy: ' + err);
      });
    });
  }
})();
