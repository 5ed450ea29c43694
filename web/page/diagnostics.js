// The page's log, and what the browser suite reads of the page (window.tessarineTest, with ?test in the
// address): the lines logged, the addresses opened, the shares, sounds and notices, and when each
// picture and text first showed.

export function createDiagnostics(testMode) {
  const test = { log: [], opened: [], shares: [], sounds: [], notices: [], firstSeen: {}, frames: 0, startedAt: performance.now() };
  const warnedOnce = new Set();

  function log(text) {
    console.log(text);
    if (testMode) test.log.push(text);
  }
  function warnOnce(key, text) {
    if (warnedOnce.has(key)) return;
    warnedOnce.add(key);
    log("Warning: " + text);
  }

  return { testMode, test, log, warnOnce };
}
