// The game's frames: one step of the game in every animation frame the browser gives, until the game
// quits; then, once the storage holds its save, the page says goodbye and steps back past its own
// history entries.

// game: { module, ended }, the running game as the page knows it; frameStarts: tells the display the
// animation frame being drawn; journal: the game's storage.
export function runFrames({ game, frameStarts, journal }) {
  function frame(timestamp) {
    if (game.ended) return;
    frameStarts(timestamp);
    requestAnimationFrame(frame);
    if (game.module._tessarine_web_frame(timestamp)) leave();
  }

  // The game asked to quit (the menu's quit dialog): it has saved.
  function leave() {
    game.ended = true;
    journal.settled().then(() => {
      const goodbye = document.createElement("p");
      goodbye.className = "page-message";
      goodbye.textContent = "Thanks for playing Tessarine. Reload the page to play again.";
      document.body.replaceChildren(goodbye);
      if (history.length > 2) history.go(-2);
    });
  }

  requestAnimationFrame(frame);
}
