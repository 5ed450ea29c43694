// The information pages (about, credits, the tutorial's pages) in frames over the game: each view of
// the game is one frame in the views layer, whose links to the game's own prefix are handed back to the
// game and whose pages change without adding to the page's history.
import { ViewEventCode } from "./bridge-codes.js";
import { ratio } from "./display.js";

// game: { module, ended }, the running game as the page knows it.
export function createWebViews({ layer, game }) {
  const views = new Map();

  function tellView(viewId, kind, text) {
    const module = game.module;
    if (!module || game.ended) return;
    const pointer = module.allocateUTF8(text);
    try {
      module._tessarine_web_view_event(viewId, kind, pointer);
    } finally {
      module._free(pointer);
    }
  }

  // The game copies its pages into its data folder and loads them from there; the site serves the same
  // files, so the frame shows the site's copy, from the game's own origin.
  function frameAddress(address) {
    const path = address.startsWith("file://") ? address.slice(7) : address;
    const packaged = path.match(/^\/(?:data|assets)\/html\/(.*)$/);
    if (packaged) return "assets/html/" + packaged[1];
    return path;
  }

  // Links are handed back to the game, and the back key works while the page inside has the focus.
  function adoptPage(view) {
    let frameDocument = null;
    try {
      frameDocument = view.frame.contentDocument;
    } catch (error) {
      frameDocument = null;
    }
    if (!frameDocument) return;
    frameDocument.addEventListener("click", (event) => {
      const anchor = event.target && event.target.closest ? event.target.closest("a[href]") : null;
      if (!anchor) return;
      const href = anchor.getAttribute("href") || "";
      if (!href.startsWith(view.prefix)) return;
      event.preventDefault();
      event.stopPropagation();
      tellView(view.id, ViewEventCode.Message, href.slice(view.prefix.length));
    }, true);
    frameDocument.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" || game.ended) return;
      event.preventDefault();
      if (!event.repeat) game.module._tessarine_web_back();
    });
  }

  function newFrame(view, transparent) {
    const frame = document.createElement("iframe");
    frame.title = "Tessarine";
    frame.style.display = "none";
    if (!transparent) frame.style.background = "#fff";
    frame.setAttribute("allowtransparency", "true");
    frame.addEventListener("load", () => {
      if (!view.address || view.frame !== frame) return;
      view.loaded = true;
      adoptPage(view);
      tellView(view.id, ViewEventCode.Loaded, view.address);
      view.scripts.splice(0).forEach((script) => bridge.evaluateInView(view.id, script));
    });
    frame.addEventListener("error", () => tellView(view.id, ViewEventCode.Error, "The page '" + view.address + "' cannot be loaded"));
    return frame;
  }

  // A frame's page changes without a new entry in the page's history, or the back gesture would first
  // step through the pages shown: the shown page replaces itself, and a frame that shows none yet is
  // swapped for a new one that starts on the wanted page.
  function navigateFrame(view, target) {
    try {
      if (view.frame.src && view.frame.contentWindow && view.frame.contentDocument) {
        view.frame.contentWindow.location.replace(new URL(target, location.href).href);
        return;
      }
    } catch (error) {
      // a page of another origin: it is swapped below
    }
    const fresh = newFrame(view, view.transparent);
    fresh.src = target;
    Object.assign(fresh.style, { cssText: view.frame.style.cssText });
    view.frame.replaceWith(fresh);
    view.frame = fresh;
  }

  const bridge = {
    createView(viewId, transparent, prefix) {
      const view = { id: viewId, frame: null, transparent, prefix, loaded: false, address: "", scripts: [] };
      view.frame = newFrame(view, transparent);
      layer.appendChild(view.frame);
      views.set(viewId, view);
    },
    destroyView(viewId) {
      const view = views.get(viewId);
      if (view) view.frame.remove();
      views.delete(viewId);
    },
    setViewMargins(viewId, left, top, right, bottom) {
      const view = views.get(viewId);
      if (!view) return;
      const d = ratio();
      Object.assign(view.frame.style, { left: left / d + "px", top: top / d + "px", right: right / d + "px", bottom: bottom / d + "px",
                                        width: `calc(100% - ${(left + right) / d}px)`, height: `calc(100% - ${(top + bottom) / d}px)` });
    },
    setViewVisible(viewId, visible) {
      const view = views.get(viewId);
      if (!view) return;
      // A hidden page keeps no focus: the game's keys reach the game again.
      if (!visible && document.activeElement === view.frame) view.frame.blur();
      view.frame.style.display = visible ? "block" : "none";
    },
    loadView(viewId, address) {
      const view = views.get(viewId);
      if (!view) return;
      view.address = address;
      view.loaded = false;
      navigateFrame(view, frameAddress(address));
    },
    evaluateInView(viewId, script) {
      const view = views.get(viewId);
      if (!view) return;
      if (!view.loaded) {
        view.scripts.push(script);
        return;
      }
      try {
        view.frame.contentWindow.eval(script);
      } catch (error) {
        tellView(viewId, ViewEventCode.Error, String(error));
      }
    },
  };

  // What each frame shows, for the browser suite's record of a frame.
  const describe = () => [...views.values()].map((view) => ({ shown: view.frame.style.display === "block", address: view.address, src: view.frame.src }));

  return { bridge, describe };
}
