// The game's frames, on demand: after each frame the game says how long nothing can change, and the page
// sleeps that long without asking for animation frames, or until input, the window's size or the game
// itself wakes it. The timer that ends a sleep rings when the next frame is due, never before, and
// runs the steps slept through and the due one at once, in its own task: a wake with nothing to draw
// (the game counts its steps at least once a second) asks the browser for no frame at all, and one
// with something to draw (the clock's next second) changes the page there, which the browser shows
// in its next frame. Animation frames are asked for only while frames follow closely (a turn, a
// slide, the steps after a tap). When the game quits, once the storage holds its save, the page says
// goodbye and steps back past its own history entries.

// A wait shorter than this keeps asking for every animation frame: a timer would save nothing.
const longestBusyWait = 50;  // milliseconds

// game: { module, ended }, the running game as the page knows it; display: tells it the animation frame
// being drawn (frameStarts), and while its pieces settle (settling) the frames the game drew nothing in
// (quietFrame); journal: the game's storage. Returns wake(), which the game calls (the library's
// tsr_wake), and run(), which starts the frames once the module runs.
export function createLoop({ game, display, journal }) {
  let frameAsked = false;
  let timer = 0;

  function askFrame() {
    if (frameAsked || game.ended) return;
    if (timer) {
      clearTimeout(timer);
      timer = 0;
    }
    frameAsked = true;
    requestAnimationFrame(frame);
  }

  function frame(timestamp) {
    frameAsked = false;
    if (game.ended) return;
    display.frameStarts(timestamp);
    if (game.module._tessarine_web_frame(timestamp)) {
      leave();
      return;
    }
    display.quietFrame(timestamp);
    askFrameOrSleep();
  }

  function askFrameOrSleep() {
    const wait = game.module._tessarine_web_next_frame_in(performance.now());
    if (wait <= longestBusyWait || display.settling()) {
      askFrame();
    } else if (!timer) {
      timer = setTimeout(wakeUp, wait);
    }
  }

  function wakeUp() {
    timer = 0;
    if (frameAsked || game.ended) return;
    const now = performance.now();
    // The due step is drawn here, and so may be one slept through when the timer rang late.
    display.frameStarts(now);
    if (game.module._tessarine_web_timer(now)) {
      leave();
      return;
    }
    askFrameOrSleep();
  }

  // The game asked to quit (the menu's quit dialog): it has saved.
  function leave() {
    game.ended = true;
    if (timer) clearTimeout(timer);
    journal.settled().then(() => {
      const goodbye = document.createElement("p");
      goodbye.className = "page-message";
      goodbye.textContent = "Thanks for playing Tessarine. Reload the page to play again.";
      document.body.replaceChildren(goodbye);
      if (history.length > 2) history.go(-2);
    });
  }

  function run() {
    // A new size is a new layout, which the game draws in its next frame.
    window.addEventListener("resize", askFrame);
    askFrame();
  }

  return { wake: askFrame, run };
}
