// The program itself holds only the boot scene and the splash glow it draws; every other
// file (scenes, tables, sounds, the font, the art) comes in a package,
// blastlab-late.data with its file list blastlab-late.json, fetched once the first frame is
// out so it does not hold that frame back. The engine waits for them before it loads the next scene
// (engine/platform/LateFiles). A page that opens another scene first (?scene=) needs them
// before main runs, so there they are fetched at once and main waits.
(function () {
  var opensBoot = (Module.arguments || []).indexOf('--scene') < 0;
  var tries = 3;
  var arriving = null;

  function fetchList(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      return response.json();
    });
  }

  // The page shows how far the download is (Module.setStatus, as emscripten's packages do).
  function fetchData(url) {
    return new Promise(function (resolve, reject) {
      var xhr = new XMLHttpRequest();
      xhr.open('GET', url, true);
      xhr.responseType = 'arraybuffer';
      xhr.onprogress = function (e) {
        if (e.lengthComputable && Module.setStatus) Module.setStatus('Downloading data... (' + e.loaded + '/' + e.total + ')');
      };
      xhr.onload = function () {
        if (xhr.status === 200 && xhr.response) resolve(xhr.response);
        else reject(new Error(url + ': ' + xhr.status + ' ' + xhr.statusText));
      };
      xhr.onerror = function () { reject(new Error(url + ': no answer')); };
      xhr.send();
    });
  }

  function fetchLateFiles() {
    return Promise.all([fetchList('blastlab-late.json'), fetchData('blastlab-late.data')])
      .catch(function (err) {
        if (--tries <= 0) throw err;
        console.warn('page: fetching the game\'s files again (' + err + ')');
        return new Promise(function (resolve) { setTimeout(resolve, 500); }).then(fetchLateFiles);
      });
  }

  // The files are slices of the one download, owned by the file system, not copies.
  function place(list, data) {
    var bytes = new Uint8Array(data);
    list.files.forEach(function (file) {
      var slash = file.filename.lastIndexOf('/');
      var folder = file.filename.slice(0, slash);
      FS.createPath('/', folder.slice(1), true, true);
      FS.createDataFile(folder, file.filename.slice(slash + 1), bytes.subarray(file.start, file.end), true, true, true);
    });
    Module.blastlabLateFilesArrived = true;
    if (Module.setStatus) Module.setStatus('');
  }

  function failed(err) {
    abort('The game\'s files could not be loaded (' + err + ').');
  }

  if (!opensBoot) arriving = fetchLateFiles();
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (!arriving) return;
    addRunDependency('blastlab-late');
    arriving.then(function (got) {
      place(got[0], got[1]);
      removeRunDependency('blastlab-late');
    }, failed);
  });

  var shown = Module.onFirstFrame;
  Module.onFirstFrame = function () {
    if (shown) shown.apply(this, arguments);
    if (arriving) return;
    arriving = fetchLateFiles();
    arriving.then(function (got) { place(got[0], got[1]); }, failed);
  };
})();
