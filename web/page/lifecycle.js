// The page's life as the game knows it: hidden (the game pauses, and the storage keeps what it wrote
// at once), shown again (after what other tabs saved meanwhile is in the folder), and left (the game
// quits, unless the browser keeps the page in its back-forward cache, which is only a pause).
import { LifecycleCode } from "./bridge-codes.js";

// game: { module, ended }, the running game as the page knows it; journal: the game's storage; display:
// the game's screen, whose counted digits stand still while the game does.
export function followLifecycle({ game, journal, display }) {
  const pause = (code) => {
    display.holdCounts(true);
    game.module._tessarine_web_lifecycle(code);
  };
  const resume = () => {
    display.holdCounts(false);
    game.module._tessarine_web_lifecycle(LifecycleCode.Shown);
  };
  document.addEventListener("visibilitychange", () => {
    if (game.ended) return;
    const hidden = document.visibilityState === "hidden";
    if (hidden) {
      pause(LifecycleCode.Hidden);
      journal.leaving();
      return;
    }
    // What other tabs saved meanwhile is in the folder before the game resumes and looks for it.
    journal.refresh().then(() => {
      if (!game.ended && document.visibilityState !== "hidden") resume();
    });
  });
  window.addEventListener("pagehide", (event) => {
    if (game.ended) return;
    pause(event.persisted ? LifecycleCode.Hidden : LifecycleCode.Leaving);
    journal.leaving();
  });
  window.addEventListener("pageshow", (event) => {
    if (event.persisted && !game.ended) resume();
  });
}
