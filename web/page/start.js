// The page side of Tessarine in the browser, started by the loader: it owns the document (the game's
// surface and its layers, the pointer, keyboard, history and visibility events, the animation frames,
// Web Audio, the browser's storage behind the game's files, the frames of the information pages,
// the game's fetches of the site's files, sharing and analytics), each in a module of its own here.
// The game's C++ side reaches the page only through the tsr_* library functions
// (src/platform/web/tessarine-library.js), which call the page object made below, and the page calls
// the game only through the module's exported tessarine_web_* functions; the numbers that cross between the two are the tables of bridge-codes.js, which the build
// writes from src/platform/web/BridgeCodes.h.
import { TessarineAccess } from "./accessibility.js";
import { createAnalytics } from "./analytics.js";
import { createAudio } from "./audio.js";
import { createDiagnostics } from "./diagnostics.js";
import { buildSurface, createDisplay } from "./display.js";
import { createFetches } from "./fetches.js";
import { listenForInput } from "./input.js";
import { createJournal } from "./journal.js";
import { followLifecycle } from "./lifecycle.js";
import { createLoop } from "./loop.js";
import { createSharing } from "./sharing.js";
import { createWebViews } from "./web-views.js";

const params = new URLSearchParams(location.search);
const testMode = params.has("test");  // exposes window.tessarineTest, for the browser suite
const bannerAllowed = params.get("banner") === "1";

const diagnostics = createDiagnostics(testMode);
export const { log } = diagnostics;
// The running game as every part of the page knows it: the module once it runs, and whether the game
// has quit (then nothing more reaches it).
const game = { module: null, ended: false };
let layers = null;
const journal = createJournal(diagnostics, () => (layers ? layers.surface : document.body));
const audio = createAudio(diagnostics);
const analytics = createAnalytics(diagnostics);
const sharing = createSharing(diagnostics);

// Starts the module from its already fetched bytes; resolves once the first frame is asked for.
export async function start(createModule, wasmBinary) {
  layers = buildSurface(document.getElementById("game"));
  const webViews = createWebViews({ layer: layers.views, game });
  const fetches = createFetches({ game, log });
  const display = createDisplay({ layers, bannerAllowed, diagnostics, describeViews: webViews.describe });
  const loop = createLoop({ game, display, journal });
  // What the library's tsr_* functions call.
  const page = Object.assign({ storageChanged: journal.changed, recordAnalytics: analytics.recordAnalytics,
                               openAddress: sharing.openAddress, share: sharing.share, wake: loop.wake },
                             display.bridge, audio.bridge, webViews.bridge, fetches.bridge);
  const access = TessarineAccess.attach(layers.surface);
  await Promise.all([document.fonts.load('16px "Tessarine Sans"'), document.fonts.load('bold 16px "Tessarine Sans"')]).catch(() => {});
  if (testMode) {
    window.tessarineTest = Object.assign(diagnostics.test, {
      record: display.record, storageSettled: journal.settled,
      heapInUse: () => game.module._tessarine_web_heap_in_use(), heapSize: () => game.module.HEAPU8.length,
      readFile: (file) => Array.from(game.module.FS.readFile(file)),
    });
  }
  game.module = await createModule({
    wasmBinary,
    tessarinePage: page,
    tessarineAccess: access,
    print: log,
    printErr: (text) => log(text),
    preRun: [(Module) => journal.mount(Module)],
  });
  access.connect(game.module);
  listenForInput({ surface: layers.surface, game, screenHeight: display.bridge.screenHeight, access, startAudio: audio.startAudio });
  followLifecycle({ game, journal, display });
  display.followWindowSize();
  loop.run();
}
