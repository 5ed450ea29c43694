// The game's screen in the page: every sprite and interface element of a frame is one element of the
// page in a slot by draw order, kept in the sprite or the interface layer. The game tells a slot only
// when it changed, with the frame's draw marks of what changed (its place, turn, tint, picture, words
// or type); this module changes only what the marks name, hands steadily turning pieces to the
// compositor, and draws the last frame into a canvas for a shared picture. Positions come in device
// pixels with the origin at the top left.
import { DrawMarkCode, TextAlignCode } from "./bridge-codes.js";
import { createSheetPictures } from "./sheet-pictures.js";

// Device pixels per CSS pixel.
export const ratio = () => window.devicePixelRatio || 1;

// Pieces whose place has not changed for this many frames leave their compositor layer.
const framesBeforeSettling = 45;

// How the page lays out each of the game's alignments of a label.
const alignments = {
  [TextAlignCode.Left]: { justify: "flex-start", text: "left" },
  [TextAlignCode.Centre]: { justify: "center", text: "center" },
  [TextAlignCode.Right]: { justify: "flex-end", text: "right" },
};
const layoutOf = (align) => alignments[align] || alignments[TextAlignCode.Centre];

const { Moved, Turned, Tinted, Swapped, Reworded, Restyled } = DrawMarkCode;
const allMarks = Object.values(DrawMarkCode).reduce((all, mark) => all | mark, 0);

function colourByte(value) { return Math.round(Math.min(1, Math.max(0, value)) * 255); }

// New words in the element's own text node: the page lays the words out again in the box it has,
// where replacing the node would build the label's layout afresh and leave the old node for the
// garbage collector (the clock's every second).
export function setWords(element, text) {
  const words = element.firstChild;
  if (words && words === element.lastChild && words.nodeType === Node.TEXT_NODE && text !== "") words.data = text;
  else element.textContent = text;
}

// The game's surface and its layers, in their order from the bottom: the sprites, the interface, the
// frames of the information pages and the banner; and, outside it, the tint filters' definitions.
export function buildSurface(surface) {
  const makeLayer = (name) => {
    const layer = document.createElement("div");
    layer.className = "layer " + name;
    surface.appendChild(layer);
    return layer;
  };
  const sprites = makeLayer("sprites");
  const ui = makeLayer("interface");
  const views = makeLayer("views");
  const banner = document.createElement("div");
  banner.className = "banner";
  banner.textContent = "Advertisement placeholder";
  surface.appendChild(banner);
  const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
  svg.setAttribute("width", "0");
  svg.setAttribute("height", "0");
  svg.style.position = "absolute";
  const tintFilters = document.createElementNS("http://www.w3.org/2000/svg", "defs");
  svg.appendChild(tintFilters);
  document.body.appendChild(svg);
  return { surface, sprites, ui, views, banner, tintFilters };
}

// The display's doors for the game (bridge), and what the rest of the page asks of it: the frame being
// drawn (frameStarts, by the loop), the window's size as it changes (followWindowSize), and what the last frame
// shows (record, for the browser suite). describeViews tells the record what the pages' frames show.
export function createDisplay({ layers, bannerAllowed, diagnostics, describeViews }) {
  const { surface, banner, tintFilters } = layers;
  const spriteLayer = layers.sprites;
  const uiLayer = layers.ui;
  const { testMode, test } = diagnostics;
  let frameTimestamp = 0;  // the animation frame being drawn, in the page's milliseconds
  let gameTime = 0;  // the game's time of the step being drawn, in milliseconds

  const screen = { width: 1, height: 1, background: "", spriteCount: 0, uiCount: 0, bannerHeight: -1 };
  const spriteUrls = [];
  const spriteNames = [];
  const pictures = createSheetPictures(diagnostics);
  const sprites = [];   // slot -> piece
  const uiSlots = [];   // slot -> piece
  const moving = new Set();
  const spinning = new Set();
  let countsHeld = false;  // the page is hidden: the game's clock stands still, and so do the counts
  let endedAt = -1;  // the animation frame the game drew last

  function measureScreen() {
    const d = ratio();
    screen.width = Math.max(1, Math.round(surface.clientWidth * d));
    screen.height = Math.max(1, Math.round(surface.clientHeight * d));
  }


  // A tint multiplies the picture's colours, as on the desktop: an SVG colour matrix per colour. A
  // filter lives while some piece uses it, so that fading and pulsing tints leave nothing behind. A grey
  // tint (a picture fading from black, as the splash's does) is the same product as the style's own
  // brightness(), which needs no filter in the document: adding and removing one every frame had the
  // browser work out the page's style and layout again every frame.
  const filterUsers = new Map();  // filter reference -> { element, users }
  function tintFilter(red, green, blue) {
    const r = colourByte(red), g = colourByte(green), b = colourByte(blue);
    if (r === 255 && g === 255 && b === 255) return "none";
    if (r === g && g === b) return `brightness(${r / 255})`;
    return "url(#tint-" + ((r << 16) | (g << 8) | b).toString(16).padStart(6, "0") + ")";
  }
  function useFilter(reference) {
    if (!reference.startsWith("url(")) return;
    let entry = filterUsers.get(reference);
    if (!entry) {
      const id = reference.slice(5, -1);
      const value = parseInt(id.slice(5), 16);
      const [r, g, b] = [(value >> 16) & 255, (value >> 8) & 255, value & 255];
      const ns = "http://www.w3.org/2000/svg";
      const filter = document.createElementNS(ns, "filter");
      filter.setAttribute("id", id);
      filter.setAttribute("color-interpolation-filters", "sRGB");
      const matrix = document.createElementNS(ns, "feColorMatrix");
      matrix.setAttribute("type", "matrix");
      matrix.setAttribute("values", `${r / 255} 0 0 0 0  0 ${g / 255} 0 0 0  0 0 ${b / 255} 0 0  0 0 0 1 0`);
      filter.appendChild(matrix);
      tintFilters.appendChild(filter);
      entry = { element: filter, users: 0 };
      filterUsers.set(reference, entry);
    }
    ++entry.users;
  }
  function releaseFilter(reference) {
    const entry = filterUsers.get(reference);
    if (!entry || --entry.users > 0) return;
    entry.element.remove();
    filterUsers.delete(reference);
  }

  function newPiece(layer, kind) {
    const element = kind === "image" ? document.createElement("img") : document.createElement("div");
    element.className = kind === "text" ? "label" : "piece";
    if (kind === "image") {
      element.decoding = "sync";
      element.draggable = false;
      element.alt = "";
    }
    layer.appendChild(element);
    return { element, kind, shown: true, id: -2, left: NaN, top: NaN, width: NaN, height: NaN, degrees: NaN, filter: "none",
             opacity: 1, colour: "", text: "", align: -1, still: 0, spin: null, steady: 0, turnRate: 0, turnTime: 0, missed: true };
  }

  // What to change of a piece: what the marks name, or everything for a new piece and for one that was
  // hidden while the game told it what changed (it took in nothing of that).
  function changesOf(piece, marks) {
    if (!piece.missed && marks !== undefined) return marks;
    piece.missed = false;
    return allMarks;
  }

  // Keeps the slot's element of the wanted kind, in its place in the draw order.
  function pieceOf(slots, layer, slot, kind) {
    let piece = slots[slot];
    if (piece && piece.kind === kind) return piece;
    const fresh = newPiece(layer, kind);
    if (piece) {
      stopSpin(piece);
      stopCount(piece);
      layer.replaceChild(fresh.element, piece.element);
      moving.delete(piece);
      releaseFilter(piece.filter);
    }
    slots[slot] = fresh;
    return fresh;
  }

  function setShown(piece, shown) {
    if (piece.shown === shown) return;
    piece.shown = shown;
    piece.element.style.display = shown ? "" : "none";
  }

  function transformOf(left, top, degrees) {
    const d = ratio();
    return `translate(${left / d}px, ${top / d}px)` + (degrees ? ` rotate(${degrees}deg)` : "");
  }

  // A piece that keeps turning at a steady rate (the turning backgrounds) is handed to the compositor as
  // an endless animation, so that its frames cost the main thread nothing; the game's own angle is
  // still followed, and the animation is dropped the moment the two part. The animation moves in steps
  // of one of the page's pixels where the piece shows farthest from its middle (at most the screen's
  // corner), as the game draws such a turn itself: a frame between two steps would look the same, and
  // each frame the compositor presents costs the main thread a task.
  const steadyFramesBeforeSpinning = 30;
  const spinTolerance = 1.5;  // degrees
  function angleGap(a, b) { return Math.abs(((a - b) % 360 + 540) % 360 - 180); }

  function followsSpin(piece, degrees) {
    const spin = piece.spin;
    if (!spin) return false;
    if (angleGap(shownDegrees(piece), degrees) <= spinTolerance) return true;
    stopSpin(piece);
    return false;
  }

  function stopSpin(piece) {
    if (!piece.spin) return;
    piece.spin.animation.cancel();
    piece.spin = null;
    piece.steady = 0;
    spinning.delete(piece);
    piece.element.style.transform = transformOf(piece.left, piece.top, piece.degrees);
  }

  // The game tells a slot nothing when it did not change: a spinning piece left untold has stopped.
  function stopUntoldSpins() {
    for (const piece of spinning) {
      if (piece.toldAt !== frameTimestamp) stopSpin(piece);
    }
  }

  // Likewise a moving piece left untold has stayed where it is: after a while at rest it gives its
  // compositor layer back.
  function settleUntoldPieces() {
    for (const piece of moving) {
      if (piece.toldAt === frameTimestamp || ++piece.still <= framesBeforeSettling) continue;
      moving.delete(piece);
      piece.element.classList.remove("moving");
    }
  }

  function spinStepsPerTurn(piece) {
    const reach = Math.min(Math.hypot(piece.width, piece.height), Math.hypot(screen.width, screen.height)) / 2 / ratio();
    return Math.max(1, Math.ceil(2 * Math.PI * reach));
  }

  // The rate is the game's, by the game's own clock: the wall clock of the moments its steps are drawn
  // jitters with the timers and frames that run them (a timer a frame late, and the rate seemed a
  // fifth slower, so that a steady turn never seemed steady).
  function watchForSpin(piece, degrees) {
    const elapsed = gameTime - piece.turnTime;
    const rate = elapsed > 0 ? (degrees - piece.degrees) / elapsed : 0;
    const steady = rate !== 0 && Math.abs(rate - piece.turnRate) <= Math.abs(rate) * 0.05;
    piece.steady = steady ? piece.steady + 1 : 0;
    piece.turnRate = rate;
    piece.turnTime = gameTime;
    if (piece.steady < steadyFramesBeforeSpinning || !piece.element.animate) return;
    const turn = rate > 0 ? 360 : -360;
    const animation = piece.element.animate(
      [{ transform: transformOf(piece.left, piece.top, degrees) }, { transform: transformOf(piece.left, piece.top, degrees + turn) }],
      { duration: Math.abs(turn / rate), iterations: Infinity, easing: `steps(${spinStepsPerTurn(piece)})` });
    piece.spin = { animation, startAngle: degrees, rate };
    spinning.add(piece);
  }

  // A label's digit that the page counts on by itself, a clock's last digit of the seconds: the digit's
  // own character stays in the words, unseen, so that they lay out as ever, and through it shows a
  // column of the ten digits, clipped to the character, which an animation moves on a digit each
  // second, from the moment the game said and as far as 9. The compositor moves it: the page's main
  // thread does nothing for it, where new words each second cost it a frame of style, layout and paint.
  function stopCount(piece) {
    if (!piece.count) return;
    piece.count.animation.cancel();
    piece.count = null;
  }

  const canCount = () => typeof Element.prototype.animate === "function";

  function showWords(piece, text, countAt, countNextAt) {
    stopCount(piece);
    const digit = countAt >= 0 ? text.charCodeAt(countAt) - 48 : -1;
    if (!(digit >= 0 && digit < 9) || !canCount()) {
      setWords(piece.element, text);
      return;
    }
    const count = document.createElement("span");
    count.className = "count";
    count.textContent = text[countAt];
    const reel = count.appendChild(document.createElement("span"));
    reel.className = "reel";
    const column = reel.appendChild(document.createElement("span"));
    column.className = "column";
    column.textContent = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9";
    // One box for the words, as their single text node lays out in the label's flexible box.
    const words = document.createElement("span");
    words.append(text.slice(0, countAt), count, text.slice(countAt + 1));
    piece.element.replaceChildren(words);
    const steps = 9 - digit;
    const animation = column.animate([{ transform: `translateY(${-digit * 10}%)` }, { transform: "translateY(-90%)" }],
                                     { duration: steps * 1000, easing: `steps(${steps})`, fill: "both" });
    // Its first step comes when the game's time reaches countNextAt, by the game's time of this frame.
    animation.startTime = performance.now() + (countNextAt * 1000 - gameTime) - 1000;
    if (countsHeld) animation.pause();
    piece.count = { animation, at: countAt, digit };
  }

  // The piece's turn as the player sees it now: a spinning one's where the compositor shows it, by the
  // animation's own clock.
  function shownDegrees(piece) {
    const spin = piece.spin;
    return spin ? spin.startAngle + spin.rate * (spin.animation.currentTime || 0) : piece.degrees;
  }

  // The words as the player sees them now, counted digit and all.
  function shownWords(piece) {
    const count = piece.count;
    if (!count) return piece.text;
    const counted = Math.min(9 - count.digit, Math.max(0, Math.floor((count.animation.currentTime || 0) / 1000)));
    return piece.text.slice(0, count.at) + String(count.digit + counted) + piece.text.slice(count.at + 1);
  }

  function place(piece, left, top, width, height, degrees, marks) {
    const moved = (marks & Moved) !== 0;
    if (moved) {
      const d = ratio();
      piece.width = width;
      piece.height = height;
      piece.element.style.width = width / d + "px";
      piece.element.style.height = height / d + "px";
    }
    if (!moved && !(marks & Turned)) return;
    const wasPlaced = !Number.isNaN(piece.left);
    piece.toldAt = frameTimestamp;
    if (!moved && followsSpin(piece, degrees)) {
      piece.degrees = degrees;
      return;
    }
    if (moved) {
      stopSpin(piece);
    } else {
      watchForSpin(piece, degrees);
    }
    piece.left = left;
    piece.top = top;
    piece.degrees = degrees;
    piece.element.style.transform = transformOf(left, top, degrees);
    // A piece that moves again and again gets a compositor layer of its own while it moves.
    if (wasPlaced) {
      piece.still = 0;
      if (!moving.has(piece)) {
        moving.add(piece);
        piece.element.classList.add("moving");
      }
    }
  }

  function paint(piece, red, green, blue, alpha, marks) {
    if (!(marks & Tinted)) return;
    const filter = tintFilter(red, green, blue);
    // A filter is shared by the pieces of its colour and counted: another colour trades one for another.
    if (piece.filter !== filter) {
      useFilter(filter);
      releaseFilter(piece.filter);
      piece.filter = filter;
      piece.element.style.filter = filter;
    }
    piece.opacity = Math.min(1, Math.max(0, alpha));
    piece.element.style.opacity = String(piece.opacity);
  }

  function showPicture(piece, spriteId, marks) {
    // A new scene marks every slot: a picture set again to the address it has would be loaded again.
    if (!(marks & Swapped) || piece.id === spriteId) return;
    piece.id = spriteId;
    piece.element.src = spriteUrls[spriteId] || "";
  }

  function hide(piece) {
    setShown(piece, false);
    piece.missed = true;
  }

  const bridge = {
    // A piece handed to the compositor turns untold: the game's loop may sleep meanwhile.
    turningOnItsOwn: () => spinning.size > 0,
    countsSeconds: canCount,
    screenWidth: () => screen.width,
    screenHeight: () => screen.height,
    beginFrame(width, height, red, green, blue, seconds) {
      gameTime = seconds * 1000;
      const colour = `rgb(${colourByte(red)}, ${colourByte(green)}, ${colourByte(blue)})`;
      if (colour !== screen.background) {
        screen.background = colour;
        document.body.style.background = colour;
        surface.style.background = colour;
      }
      screen.frameWidth = width;
      screen.frameHeight = height;
    },
    defineSprite(spriteId, name) {
      // Each picture is a view of its sheet, which stretches it to the element's box
      // (preserveAspectRatio="none").
      spriteUrls[spriteId] = pictures.define(spriteId, name);
      spriteNames[spriteId] = name;
      if (testMode && !(name in test.firstSeen)) test.firstSeen[name] = performance.now();
    },
    drawSprite(slot, spriteId, left, top, width, height, degrees, red, green, blue, alpha, marks) {
      const piece = pieceOf(sprites, spriteLayer, slot, "image");
      // Far off screen, transparent or without a picture: nothing to draw.
      const off = left > screen.width * 2 || top > screen.height * 2 || left + width < -screen.width || top + height < -screen.height;
      if (spriteId < 0 || alpha <= 0 || off) {
        hide(piece);
        return;
      }
      const changes = changesOf(piece, marks);
      showPicture(piece, spriteId, changes);
      place(piece, left, top, width, height, degrees, changes);
      paint(piece, red, green, blue, alpha, changes);
      setShown(piece, true);
    },
    drawUiImage(slot, spriteId, left, top, width, height, red, green, blue, alpha, marks) {
      const piece = pieceOf(uiSlots, uiLayer, slot, spriteId < 0 ? "rect" : "image");
      if (alpha <= 0) {
        hide(piece);
        return;
      }
      const changes = changesOf(piece, marks);
      // Edges on whole device pixels, and one pixel past the screen's edge where they reach it: the
      // browser lays boxes out in 64ths of a CSS pixel, and a bar along the bottom would leave the
      // screen's last row to whatever lies beneath it.
      const [x0, y0] = [Math.round(left), Math.round(top)];
      let [x1, y1] = [Math.round(left + width), Math.round(top + height)];
      if (x1 >= screen.width) x1 += 1;
      if (y1 >= screen.height) y1 += 1;
      place(piece, x0, y0, x1 - x0, y1 - y0, 0, changes);
      if (spriteId < 0) {
        if (changes & Tinted) {
          piece.colour = `rgba(${colourByte(red)}, ${colourByte(green)}, ${colourByte(blue)}, ${Math.min(1, alpha)})`;
          piece.element.style.background = piece.colour;
        }
      } else {
        showPicture(piece, spriteId, changes);
        paint(piece, red, green, blue, alpha, changes);
      }
      setShown(piece, true);
    },
    drawUiText(slot, text, left, top, width, height, fontSize, align, bold, red, green, blue, alpha, marks, countAt = -1, countNextAt = 0) {
      const piece = pieceOf(uiSlots, uiLayer, slot, "text");
      const changes = changesOf(piece, marks);
      if (text !== null && changes & (Reworded | Swapped)) {
        piece.text = text;
        showWords(piece, text, countAt, countNextAt);
        if (testMode && !(text in test.firstSeen)) test.firstSeen[text] = performance.now();
      }
      place(piece, left, top, width, height, 0, changes);
      if (changes & Restyled) {
        piece.fontSize = fontSize;
        piece.bold = bold;
        piece.element.style.fontSize = fontSize / ratio() + "px";
        piece.element.style.fontWeight = bold ? "bold" : "normal";
        piece.align = align;
        const layout = layoutOf(align);
        piece.element.style.justifyContent = layout.justify;
        piece.element.style.textAlign = layout.text;
      }
      if (changes & Tinted) {
        piece.colour = `rgba(${colourByte(red)}, ${colourByte(green)}, ${colourByte(blue)}, ${Math.min(1, Math.max(0, alpha))})`;
        piece.element.style.color = piece.colour;
      }
      setShown(piece, alpha > 0 && piece.text !== "");
    },
    endFrame(spriteCount, uiCount, bannerHeight) {
      endedAt = frameTimestamp;
      stopUntoldSpins();
      settleUntoldPieces();
      for (let slot = spriteCount; slot < sprites.length; ++slot) setShown(sprites[slot], false);
      for (let slot = uiCount; slot < uiSlots.length; ++slot) setShown(uiSlots[slot], false);
      screen.spriteCount = spriteCount;
      screen.uiCount = uiCount;
      const shownBanner = bannerAllowed ? bannerHeight : 0;
      if (shownBanner !== screen.bannerHeight) {
        screen.bannerHeight = shownBanner;
        banner.style.display = shownBanner > 0 ? "flex" : "none";
        banner.style.height = shownBanner / ratio() + "px";
        // The desktop's proportion of the bar, kept on one line across a narrow phone.
        banner.style.fontSize = Math.min(shownBanner * 0.34, screen.width / 15) / ratio() + "px";
      }
      if (testMode) ++test.frames;
    },
    // The last frame drawn again into a canvas at the screen's pixels, for a shared picture.
    capture(width, height) {
      if (testMode) test.lastCapture = record();
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext("2d");
      if (!context) return null;
      context.fillStyle = screen.background || "#000";
      context.fillRect(0, 0, width, height);
      for (let slot = 0; slot < screen.spriteCount; ++slot) capturePiece(context, sprites[slot]);
      for (let slot = 0; slot < screen.uiCount; ++slot) capturePiece(context, uiSlots[slot]);
      const rgba = context.getImageData(0, 0, width, height).data;
      const rgb = new Uint8Array(width * height * 3);
      for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
      }
      return rgb;
    },
  };

  function capturePiece(context, piece) {
    if (!piece || !piece.shown) return;
    context.save();
    context.globalAlpha = piece.opacity;
    if (piece.kind === "rect") {
      context.globalAlpha = 1;
      context.fillStyle = piece.colour;
      context.fillRect(piece.left, piece.top, piece.width, piece.height);
    } else if (piece.kind === "image") {
      context.translate(piece.left + piece.width / 2, piece.top + piece.height / 2);
      if (piece.degrees) context.rotate(piece.degrees * Math.PI / 180);
      context.filter = piece.filter;
      pictures.draw(context, piece.id, -piece.width / 2, -piece.height / 2, piece.width, piece.height);
    } else {
      captureText(context, piece);
    }
    context.restore();
  }

  // Labels wrap at their width and sit in the middle of their height, as the desktop draws them.
  function captureText(context, piece) {
    context.font = `${piece.bold ? "bold " : ""}${piece.fontSize}px "Tessarine Sans", "DejaVu Sans", sans-serif`;
    context.fillStyle = piece.colour;
    context.textBaseline = "middle";
    context.textAlign = layoutOf(piece.align).text;
    const lines = [];
    for (const paragraph of shownWords(piece).split("\n")) {
      let line = "";
      for (const word of paragraph.split(" ")) {
        const candidate = line ? line + " " + word : word;
        if (line && context.measureText(candidate).width > piece.width) {
          lines.push(line);
          line = word;
        } else {
          line = candidate;
        }
      }
      lines.push(line);
    }
    const lineHeight = piece.fontSize * 1.15;
    const x = piece.align === TextAlignCode.Left ? piece.left
              : piece.align === TextAlignCode.Right ? piece.left + piece.width : piece.left + piece.width / 2;
    let y = piece.top + piece.height / 2 - (lines.length - 1) * lineHeight / 2;
    for (const line of lines) {
      context.fillText(line, x, y);
      y += lineHeight;
    }
  }

  // What the last frame shows, for the browser suite: the visible pictures by name and the labels.
  function record() {
    const visible = (slots, count) => slots.slice(0, count).filter((piece) => piece && piece.shown);
    const box = (piece) => ({ left: piece.left, top: piece.top, width: piece.width, height: piece.height });
    return {
      width: screen.width,
      height: screen.height,
      frames: test.frames,
      sprites: visible(sprites, screen.spriteCount).map((piece) => ({ sprite: spriteNames[piece.id], degrees: shownDegrees(piece), ...box(piece) })),
      ui: visible(uiSlots, screen.uiCount).map((piece) => ({ kind: piece.kind, sprite: piece.kind === "image" ? spriteNames[piece.id] : undefined,
                                                            text: piece.kind === "text" ? shownWords(piece) : undefined, ...box(piece),
                                                            filter: piece.filter, opacity: piece.opacity, colour: piece.colour })),
      views: describeViews(),
      banner: screen.bannerHeight,
    };
  }

  function followWindowSize() {
    const resized = () => measureScreen();
    window.addEventListener("resize", resized);
    window.addEventListener("orientationchange", resized);
    if (window.ResizeObserver) new ResizeObserver(resized).observe(surface);
  }

  measureScreen();
  // An animation frame in which the game drew nothing (it sleeps while nothing changes): the pieces
  // still marked as moving count it as a frame at rest.
  function quietFrame(timestamp) {
    if (endedAt === timestamp) return;
    frameTimestamp = timestamp;
    settleUntoldPieces();
  }

  // While the page is hidden the game's clock stands still: so do the digits the page counts.
  function holdCounts(held) {
    countsHeld = held;
    for (const piece of uiSlots) {
      if (!piece || !piece.count) continue;
      if (held) piece.count.animation.pause();
      else piece.count.animation.play();
    }
  }

  return { bridge, record, followWindowSize, frameStarts(timestamp) { frameTimestamp = timestamp; },
           settling: () => moving.size > 0, quietFrame, holdCounts };
}
