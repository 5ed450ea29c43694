// The player's input: pointers (every finger on its own), the keyboard, and the back gesture through
// the page's history, each handed to the game through its tessarine_web_* doors.
import { KeyCode, PointerButtonCode, PointerPhase } from "./bridge-codes.js";
import { ratio } from "./display.js";

// The browser's key names the game listens to.
const keyCodes = {
  ArrowLeft: KeyCode.Left, ArrowRight: KeyCode.Right, ArrowUp: KeyCode.Up, ArrowDown: KeyCode.Down, " ": KeyCode.Space,
  Enter: KeyCode.Return, Tab: KeyCode.Tab,
  z: KeyCode.Z, Z: KeyCode.Z, y: KeyCode.Y, Y: KeyCode.Y, u: KeyCode.U, U: KeyCode.U, r: KeyCode.R, R: KeyCode.R,
  n: KeyCode.N, N: KeyCode.N, l: KeyCode.L, L: KeyCode.L,
};
// The browser's buttons: 0 primary or touch, 2 secondary (the other turn), 1 middle (marks a piece).
const buttonOf = (event) => (event.button === 2 ? PointerButtonCode.Secondary : event.button === 1 ? PointerButtonCode.Middle
                                                                                                    : PointerButtonCode.Primary);

// game: { module, ended }, the running game as the page knows it; screenHeight: the screen's height in
// device pixels (the game's y runs up from the bottom); access: the screen readers' layer, which takes
// the keys its elements handle; startAudio: called at each touch and key, when audio may start.
export function listenForInput({ surface, game, screenHeight, access, startAudio }) {
  // Every finger is followed on its own, so that two thumbs turn two pieces; the game knows each by a
  // small number of its own while it touches (the mouse is 0).
  const activePointers = new Map();  // the browser's pointer id -> { the game's number, its button }
  function freeNumber() {
    const taken = new Set([...activePointers.values()].map((press) => press.number));
    let number = 0;
    while (taken.has(number)) ++number;
    return number;
  }
  const numberOf = (pointerId) => (activePointers.has(pointerId) ? activePointers.get(pointerId).number : 0);
  function pointer(phase, event) {
    const bounds = surface.getBoundingClientRect();
    const d = ratio();
    const x = (event.clientX - bounds.left) * d;
    const y = screenHeight() - (event.clientY - bounds.top) * d;
    game.module._tessarine_web_pointer(phase, x, y, buttonOf(event), event.shiftKey ? 1 : 0, numberOf(event.pointerId));
  }

  surface.addEventListener("pointerdown", (event) => {
    startAudio();
    if (game.ended || activePointers.has(event.pointerId) || (event.button < 0 || event.button > 2)) return;
    activePointers.set(event.pointerId, { number: freeNumber(), button: buttonOf(event) });
    try { surface.setPointerCapture(event.pointerId); } catch (error) { /* the pointer is already gone */ }
    event.preventDefault();
    pointer(PointerPhase.Down, event);
  });
  surface.addEventListener("pointermove", (event) => {
    if (!game.ended && activePointers.has(event.pointerId)) pointer(PointerPhase.Move, event);
  });
  const release = (event) => {
    if (!activePointers.has(event.pointerId)) return;
    if (!game.ended) pointer(PointerPhase.Up, event);
    activePointers.delete(event.pointerId);
  };
  // A touch the browser took back (a system gesture, a palm) is no tap: its press ends where
  // nothing is.
  const cancel = (event) => {
    if (!activePointers.has(event.pointerId)) return;
    const press = activePointers.get(event.pointerId);
    if (!game.ended) game.module._tessarine_web_pointer(PointerPhase.Up, -1e6, -1e6, press.button, 0, press.number);
    activePointers.delete(event.pointerId);
  };
  surface.addEventListener("pointerup", release);
  surface.addEventListener("pointercancel", cancel);
  surface.addEventListener("contextmenu", (event) => event.preventDefault());
  surface.addEventListener("click", startAudio);  // a screen reader's activation is a click alone
  // A middle click marks a piece; the browser's scrolling by the wheel's button stays off the game.
  surface.addEventListener("mousedown", (event) => { if (event.button === 1) event.preventDefault(); });
  document.addEventListener("gesturestart", (event) => event.preventDefault());

  window.addEventListener("keydown", (event) => {
    if (game.ended || event.altKey || event.metaKey) return;
    startAudio();
    if (access.takesKey(event)) return;
    if (event.key === "Escape") {
      event.preventDefault();
      if (!event.repeat) game.module._tessarine_web_back();
      return;
    }
    const key = keyCodes[event.key];
    if (!key) return;
    const letter = key >= KeyCode.Z;
    if (letter && event.ctrlKey && key !== KeyCode.Z && key !== KeyCode.Y) return;  // the browser's own shortcuts stay
    event.preventDefault();
    if (event.repeat && letter) return;
    game.module._tessarine_web_key(key, event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0);
  });

  // The back gesture steps back in the history: one entry of our own catches it for the game.
  history.replaceState({ tessarine: "base" }, "");
  history.pushState({ tessarine: "game" }, "");
  window.addEventListener("popstate", () => {
    if (game.ended) return;
    game.module._tessarine_web_back();
    history.pushState({ tessarine: "game" }, "");
  });
}
