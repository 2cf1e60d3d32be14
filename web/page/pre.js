// Runs before the program starts (emscripten --pre-js), on the page only
// (the threads' workers load this file too and skip it).
//
// The data folder /data is emscripten's IndexedDB-backed folder: it is
// filled from IndexedDB before main() runs, and copied back whenever the
// program asks (after each flush of a store). Copies never overlap: a request
// during a copy makes one more copy after it, so the last flush always lands.
// Module.dragonbowPersisted() resolves once everything asked for so far is in
// IndexedDB (the tests wait for it before a reload).
if (typeof window !== 'undefined') {
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('dragonbow-data');
    FS.syncfs(true, function (error) {
      if (error) console.error('dragonbow: the saved data could not be read from IndexedDB: ' + error);
      removeRunDependency('dragonbow-data');
    });
  });

  // The game's sound (web/src/WebAudioOutput.h): one audio worklet node
  // mixing the voice slots at `slots` in the program's memory. The context
  // stays suspended until the page's first press (index.html resumes it).
  Module.dragonbowStartMixer = function (slots, count) {
    if (typeof AudioContext === 'undefined' || typeof AudioWorkletNode === 'undefined') return 0;
    var context = new AudioContext();
    Module.dragonbowAudioContext = context;
    context.audioWorklet.addModule('mixer.js').then(function () {
      var node = new AudioWorkletNode(context, 'dragonbow-mixer', {
        numberOfInputs: 0, outputChannelCount: [2],
        processorOptions: { memory: wasmMemory.buffer, slots: slots, count: count },
      });
      node.connect(context.destination);
      Module.dragonbowMixerNode = node;
    }, function (error) {
      console.error('dragonbow: the sound mixer could not start: ' + error);
    });
    return 1;
  };

  var persisting = false;
  var persistAgain = false;
  var persistWaiters = [];
  Module.dragonbowPersist = function () {
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    var waiters = persistWaiters;
    persistWaiters = [];
    FS.syncfs(false, function (error) {
      persisting = false;
      if (error) console.error('dragonbow: saving the data folder to IndexedDB failed: ' + error);
      waiters.forEach(function (resolve) { resolve(!error); });
      if (persistAgain) {
        persistAgain = false;
        Module.dragonbowPersist();
      }
    });
  };
  Module.dragonbowPersisted = function () {
    return new Promise(function (resolve) {
      persistWaiters.push(resolve);
      Module.dragonbowPersist();
    });
  };
}
