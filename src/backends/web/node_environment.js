// Programs run under node see the environment they were started with (the asset
// folders the tests name, TMPDIR, HOME), as native programs do.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) {
    ENV[name] = process.env[name];
  }
});
