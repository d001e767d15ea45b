// Runs before the game starts: the progress folder /data lives in the browser's IndexedDB.
// Its saved copy is read in before main runs, and the game asks for a copy out after every
// committed write (engine/platform/PersistentStorage).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('blastlab-data');
  FS.syncfs(true, function (err) {
    // A browser without IndexedDB (private mode in some) still plays; progress lasts the tab.
    if (err) console.warn('store: cannot read the saved progress from IndexedDB (' + err + '); playing without it');
    removeRunDependency('blastlab-data');
  });
});

(function () {
  var copying = false;
  var again = false;
  // One copy at a time: a write during a copy asks for one more after it, which also
  // carries that write.
  Module.blastlabPersist = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('store: cannot save the progress to IndexedDB (' + err + ')');
      if (again) {
        again = false;
        Module.blastlabPersist();
      }
    });
  };
  // True when every write has reached IndexedDB (the page's tests wait for it).
  Module.blastlabSaved = function () {
    return !copying && !again;
  };
})();
