// The game's data folder kept in the browser's IndexedDB (browser-storage.js), with its journal in
// the local storage for a page that leaves, and the notice the player gets when progress cannot be kept.
import { TessarineStorage } from "./browser-storage.js";

const dataFolder = "/data";

// noticeParent: where a notice shows (the game's surface once there is one).
export function createJournal({ testMode, test, log, warnOnce }, noticeParent) {
  // A calm line at the top of the game, in its own colours; the game plays on beneath it, and it leaves
  // by itself.
  function showNotice(text) {
    const notice = document.createElement("div");
    notice.className = "notice";
    notice.setAttribute("role", "status");
    notice.textContent = text;
    noticeParent().appendChild(notice);
    setTimeout(() => notice.classList.add("leaving"), 9000);
    setTimeout(() => notice.remove(), 9600);
    if (testMode) test.notices.push(text);
  }

  const storage = TessarineStorage.create({ folder: dataFolder, log, warnOnce, notify: showNotice });
  return {
    mount: (Module) => storage.mount(Module),
    changed: () => storage.changed(),
    settled: () => storage.settled(),
    leaving: () => storage.leaving(),
    refresh: () => storage.refresh(),
  };
}
