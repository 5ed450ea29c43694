// What a screen reader finds in the page: the game's interface and board mirrored as real elements over
// the game's own picture. The game tells each frame's accessible tree through the tsr_access_* doors
// (texts, named buttons in the keyboard focus's order, the board as a grid of described cells) and its
// announcements; this layer keeps one element per node, where the node is drawn, so that a finger
// exploring the screen finds it there. The elements are transparent and let the pointer through: touch
// and the mouse reach the game as before, and the game looks exactly as it does without this layer. A
// reader's activation (a click on an element, Return or Space on a button) presses the game's button or
// turns the piece, through the module's tessarine_web_access_* entry points; the reader's focus and the
// game's own focus ring and board cursor follow each other.
import { AccessRoleCode } from "./bridge-codes.js";
import { setWords } from "./display.js";

export const TessarineAccess = (() => {
  const roles = { [AccessRoleCode.Text]: "text", [AccessRoleCode.Button]: "button", [AccessRoleCode.Grid]: "grid" };
  const ringColour = "#ffc238";  // the game's own focus ring colour
  // The layer is a compositor layer of its own (will-change): drawn nowhere, it leaves the game's layers
  // composed exactly as without it. It has no size of its own, so that a finger exploring the screen
  // meets only its elements, and the information pages' frames wherever none lies. Forced colours (a
  // high-contrast system theme) must not paint it.
  const css = `
#game > .access { position: absolute; left: 0; top: 0; width: 0; height: 0; overflow: visible; pointer-events: none;
  forced-color-adjust: none; will-change: transform; }
#game .access .node, #game .access .cell { position: absolute; left: 0; top: 0; margin: 0; padding: 0; border: 0;
  box-sizing: border-box; background: transparent; color: transparent; font: inherit; font-size: 12px; line-height: 1;
  overflow: hidden; outline: none; -webkit-appearance: none; appearance: none; }
#game .access .grid { overflow: visible; }
#game .access .node.ring:focus-visible { outline: 4px solid ${ringColour}; outline-offset: 4px; box-shadow: 0 0 0 4px #08141f; }
#game .access .live { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); white-space: nowrap; }
`;

  function attach(surface) {
    const style = document.createElement("style");
    style.textContent = css;
    document.head.appendChild(style);
    // The game's own pictures and labels are what the layer mirrors: readers skip them.
    for (const picture of surface.querySelectorAll(":scope > .sprites, :scope > .interface, :scope > .banner")) {
      picture.setAttribute("aria-hidden", "true");
    }
    for (const filters of document.querySelectorAll("body > svg")) filters.setAttribute("aria-hidden", "true");
    if (!surface.getAttribute("role")) surface.setAttribute("role", "main");

    const layer = document.createElement("div");
    layer.className = "access";
    surface.appendChild(layer);
    const live = document.createElement("div");
    live.className = "live";
    live.setAttribute("role", "status");
    live.setAttribute("aria-live", "polite");
    layer.appendChild(live);

    let module = null;
    const nodes = [];       // slot -> { role, id, element, name, enabled, ring, focused, cells, columns, rows, cursor }
    let nodeCount = 0;
    const heard = [];       // this frame's announcements
    let lastFocus = null;   // what held the reader's focus at the end of the last frame
    const ratio = () => window.devicePixelRatio || 1;

    function place(element, left, top, width, height, originLeft = 0, originTop = 0) {
      const d = ratio();
      element.style.transform = `translate(${(left - originLeft) / d}px, ${(top - originTop) / d}px)`;
      element.style.width = Math.max(1, width / d) + "px";
      element.style.height = Math.max(1, height / d) + "px";
    }

    function makeElement(role) {
      if (role === "button") {
        const button = document.createElement("button");
        button.type = "button";
        return button;
      }
      if (role === "grid") {
        const grid = document.createElement("div");
        grid.setAttribute("role", "grid");
        return grid;
      }
      return document.createElement("p");
    }

    function nodeAt(slot, role, id) {
      let node = nodes[slot];
      if (node && node.role === role && node.id === id) return node;
      const element = makeElement(role);
      element.className = "node " + role;
      element.dataset.slot = String(slot);
      const fresh = { role, id, element, name: "", enabled: true, ring: false, focused: false, cells: [], rows: [], columns: 0, cursor: -1,
                      left: 0, top: 0 };
      if (node) {
        layer.replaceChild(element, node.element);
      } else {
        layer.insertBefore(element, live);
      }
      nodes[slot] = fresh;
      return fresh;
    }

    function nameNode(node, name) {
      node.name = name;
      if (node.role === "text") setWords(node.element, name);
      else node.element.setAttribute("aria-label", name);
    }

    // Tab reaches the buttons a press would do something on, as the game's own focus does; a reader
    // still finds the others, marked as unavailable.
    function showButtonState(node, enabled, ring) {
      node.enabled = enabled;
      node.ring = ring;
      node.element.tabIndex = enabled ? 0 : -1;
      if (enabled) node.element.removeAttribute("aria-disabled");
      else node.element.setAttribute("aria-disabled", "true");
      // Where the game draws its own ring the element draws none, so that one ring shows.
      node.element.classList.toggle("ring", !ring);
    }

    // The ring follows the plate's rounding: a pill's round ends, a square button's rounded corners.
    function ringRadius(width, height) {
      const d = ratio();
      return (width > height * 1.5 ? height / 2 : Math.min(width, height) * 0.24) / d + "px";
    }

    const doors = {
      node(slot, role, id, name, left, top, width, height, enabled, ring, focused) {
        const node = nodeAt(slot, roles[role] || "text", id);
        if (name !== null && name !== node.name) nameNode(node, name);
        place(node.element, left, top, width, height);
        const moved = node.left !== left || node.top !== top;
        node.left = left;
        node.top = top;
        node.focused = focused;
        if (node.role === "button") {
          showButtonState(node, enabled, ring);
          node.element.style.borderRadius = ringRadius(width, height);
        }
        // The cells stand within the grid's box: a grid that moved takes them along.
        if (moved) for (const cell of node.cells) place(cell.element, cell.left, cell.top, cell.width, cell.height, left, top);
      },
      grid(slot, columns, rows, cursor) {
        const node = nodes[slot];
        if (!node || node.role !== "grid") return;
        if (node.columns !== columns || node.rows.length !== rows) buildCells(node, columns, rows);
        node.cursor = cursor;
        rovingStop(node);
      },
      cell(slot, index, name, left, top, width, height) {
        const node = nodes[slot];
        const cell = node && node.cells[index];
        if (!cell) return;
        if (name !== null) cell.element.setAttribute("aria-label", name);
        Object.assign(cell, { left, top, width, height });
        place(cell.element, left, top, width, height, node.left, node.top);
      },
      end(count) {
        for (let slot = count; slot < nodes.length; ++slot) nodes[slot].element.remove();
        nodes.length = Math.min(nodes.length, count);
        nodeCount = count;
        followTheGamesFocus();
      },
      announce(sentence) {
        heard.push(sentence);
        if (heard.length === 1) queueMicrotask(speak);
      },
    };

    function buildCells(node, columns, rows) {
      node.element.replaceChildren();
      node.columns = columns;
      node.rows = [];
      node.cells = [];
      node.element.setAttribute("aria-rowcount", String(rows));
      node.element.setAttribute("aria-colcount", String(columns));
      for (let row = 0; row < rows; ++row) {
        const line = document.createElement("div");
        line.setAttribute("role", "row");
        line.setAttribute("aria-rowindex", String(row + 1));
        for (let column = 0; column < columns; ++column) {
          const element = document.createElement("div");
          element.className = "cell";
          element.setAttribute("role", "gridcell");
          element.setAttribute("aria-colindex", String(column + 1));
          element.tabIndex = -1;
          element.dataset.cell = String(row * columns + column);
          line.appendChild(element);
          node.cells.push({ element, column, row, left: 0, top: 0, width: 0, height: 0 });
        }
        node.element.appendChild(line);
        node.rows.push(line);
      }
    }

    // One cell of the grid is on the Tab order: the one the game's cursor marks, else the one the reader
    // was on, else the first.
    function rovingStop(node) {
      const focusedCell = node.cells.find((cell) => cell.element === document.activeElement);
      const stop = node.cells[node.cursor] || focusedCell || node.cells.find((cell) => cell.element.tabIndex === 0) || node.cells[0];
      for (const cell of node.cells) cell.element.tabIndex = cell === stop ? 0 : -1;
    }

    function speak() {
      const sentence = heard.splice(0).join(". ");
      // The same words twice in a row are still said twice.
      live.textContent = live.textContent === sentence ? sentence + "\u00a0" : sentence;
    }

    // ---- what the reader does ------------------------------------------------------------------------

    function owner(element) {
      const nodeElement = element && element.closest ? element.closest(".node") : null;
      if (!nodeElement || !layer.contains(nodeElement)) return null;
      const node = nodes[Number(nodeElement.dataset.slot)];
      if (!node || node.element !== nodeElement) return null;
      const cellElement = element.closest(".cell");
      const cell = cellElement ? node.cells[Number(cellElement.dataset.cell)] : null;
      return { node, cell };
    }

    layer.addEventListener("click", (event) => {
      const target = owner(event.target);
      if (!module || !target) return;
      event.preventDefault();
      if (target.cell) module._tessarine_web_access_cell(target.node.id, target.cell.column, target.cell.row, 1);
      else if (target.node.role === "button" && target.node.enabled) module._tessarine_web_access_press(target.node.id);
    });
    layer.addEventListener("focusin", (event) => {
      const target = owner(event.target);
      if (!module || !target) return;
      rememberFocus();
      if (target.cell) module._tessarine_web_access_cell(target.node.id, target.cell.column, target.cell.row, 0);
      else if (target.node.role === "button") module._tessarine_web_access_focus(target.node.id);
    });

    // Keys the layer keeps from the game: Tab, which the browser moves through the layer in the game's
    // order, and Return or Space on a button, which the browser turns into a click on it. Everything
    // else (the arrows, Space and Return on the board, Escape, the letters) goes to the game as before.
    function takesKey(event) {
      if (event.key === "Tab") return true;
      const active = document.activeElement;
      if (!active || !layer.contains(active) || active.tagName !== "BUTTON") return false;
      return event.key === "Enter" || event.key === " ";
    }

    // The game's ring moved (the arrows in a menu) or its cursor did (the arrows on the board): the
    // reader's focus goes with it. A focused element that went away (a page turned, a dialog closed, the
    // next level) hands the focus to its like in the new frame.
    function followTheGamesFocus() {
      const active = document.activeElement;
      if (active && layer.contains(active)) {
        const target = owner(active);
        if (target && target.cell && target.node.cursor >= 0 && target.node.cells[target.node.cursor] !== target.cell) {
          focus(target.node.cells[target.node.cursor].element);
        } else if (target && !target.cell && target.node.role === "button") {
          const ringOn = nodes.slice(0, nodeCount).find((node) => node.focused);
          if (ringOn && ringOn !== target.node) focus(ringOn.element);
        }
      } else if (lastFocus && !lastFocus.element.isConnected && (!active || active === document.body)) {
        const heir = heirOf(lastFocus);
        if (heir) focus(heir);
      }
      rememberFocus();
    }

    function rememberFocus() {
      const target = owner(document.activeElement);
      lastFocus = target ? { element: document.activeElement, id: target.node.id, name: target.node.name, role: target.node.role,
                             cell: target.cell ? target.cell.row * target.node.columns + target.cell.column : -1 } : null;
    }

    function heirOf(gone) {
      const shown = nodes.slice(0, nodeCount);
      const same = shown.find((node) => node.id === gone.id) ||
                   shown.find((node) => node.role === gone.role && node.name === gone.name && node.role !== "text");
      if (same && same.role === "grid") return (same.cells[gone.cell] || same.cells[0] || {}).element;
      if (same && same.role === "button") return same.element;
      if (gone.cell >= 0) {
        const grid = shown.find((node) => node.role === "grid");
        if (grid && grid.cells.length) return (grid.cells[gone.cell] || grid.cells[0]).element;
      }
      const first = shown.find((node) => node.role === "button" && node.enabled) || shown.find((node) => node.role === "grid");
      return first ? (first.role === "grid" ? first.cells[0] && first.cells[0].element : first.element) : null;
    }

    function focus(element) {
      if (element && element.isConnected) element.focus({ preventScroll: true });
    }

    return Object.assign(doors, {
      takesKey,
      connect(gameModule) { module = gameModule; },
    });
  }

  return { attach };
})();
