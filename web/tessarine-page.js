// The page side of Tessarine in the browser. It owns the document: the game's surface and its layers,
// the pointer, keyboard, history and visibility events, the animation frames, Web Audio, the browser's
// storage behind the game's files, the frames of the information pages, sharing and analytics. The
// game's C++ side reaches it only through the tsr_* library functions (tessarine-library.js), and it
// calls the game only through the module's exported tessarine_web_* functions.
"use strict";

const TessarinePage = (() => {
  const params = new URLSearchParams(location.search);
  const testMode = params.has("test");       // exposes window.tessarineTest, for the browser suite
  const bannerAllowed = params.get("banner") === "1";
  const analyticsKey = "tessarine.analytics";
  const analyticsLimit = 1000;
  const dataFolder = "/data";
  const keyCodes = {
    ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4, " ": 5, Enter: 6, Tab: 7,
    z: 8, Z: 8, y: 9, Y: 9, u: 10, U: 10, r: 11, R: 11, n: 12, N: 12, l: 13, L: 13,
  };
  // Pieces whose place has not changed for this many frames leave their compositor layer.
  const framesBeforeSettling = 45;

  let module = null;
  let surface = null;
  let spriteLayer = null;
  let uiLayer = null;
  let viewLayer = null;
  let banner = null;
  let tintFilters = null;
  let access = null;     // the screen readers' layer (accessibility.js)
  let ended = false;
  let frameTimestamp = 0;  // the animation frame being drawn, in the page's milliseconds
  const warnedOnce = new Set();
  const test = { log: [], opened: [], shares: [], sounds: [], notices: [], firstSeen: {}, frames: 0, startedAt: performance.now() };

  function log(text) {
    console.log(text);
    if (testMode) test.log.push(text);
  }
  function warnOnce(key, text) {
    if (warnedOnce.has(key)) return;
    warnedOnce.add(key);
    log("Warning: " + text);
  }
  const ratio = () => window.devicePixelRatio || 1;

  // ---- the screen ---------------------------------------------------------------------------------

  const screen = { width: 1, height: 1, background: "", spriteCount: 0, uiCount: 0, bannerHeight: -1 };
  const spriteUrls = [];
  const spriteNames = [];
  const spriteImages = [];
  const sprites = [];   // slot -> piece
  const uiSlots = [];   // slot -> piece
  const moving = new Set();
  const spinning = new Set();

  function measureScreen() {
    const d = ratio();
    screen.width = Math.max(1, Math.round(surface.clientWidth * d));
    screen.height = Math.max(1, Math.round(surface.clientHeight * d));
  }

  function makeLayer(name) {
    const layer = document.createElement("div");
    layer.className = "layer " + name;
    surface.appendChild(layer);
    return layer;
  }

  function colourByte(value) { return Math.round(Math.min(1, Math.max(0, value)) * 255); }

  // A tint multiplies the picture's colours, as on the desktop: an SVG colour matrix per colour. A
  // filter lives while some piece uses it, so that fading and pulsing tints leave nothing behind.
  const filterUsers = new Map();  // filter reference -> { element, users }
  function tintFilter(red, green, blue) {
    const r = colourByte(red), g = colourByte(green), b = colourByte(blue);
    if (r === 255 && g === 255 && b === 255) return "none";
    return "url(#tint-" + ((r << 16) | (g << 8) | b).toString(16).padStart(6, "0") + ")";
  }
  function useFilter(reference) {
    if (reference === "none") return;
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
             opacity: 1, colour: "", text: "", font: "", align: -1, still: 0, spin: null, steady: 0, turnRate: 0, turnTime: 0 };
  }

  // Keeps the slot's element of the wanted kind, in its place in the draw order.
  function pieceOf(slots, layer, slot, kind) {
    let piece = slots[slot];
    if (piece && piece.kind === kind) return piece;
    const fresh = newPiece(layer, kind);
    if (piece) {
      stopSpin(piece);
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
  // still followed, and the animation is dropped the moment the two part.
  const steadyFramesBeforeSpinning = 30;
  const spinTolerance = 1.5;  // degrees
  function angleGap(a, b) { return Math.abs(((a - b) % 360 + 540) % 360 - 180); }

  function followsSpin(piece, degrees) {
    const spin = piece.spin;
    if (!spin) return false;
    // Where the compositor shows the piece now, by the animation's own clock.
    const predicted = spin.startAngle + spin.rate * (spin.animation.currentTime || 0);
    if (angleGap(predicted, degrees) <= spinTolerance) return true;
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

  function watchForSpin(piece, degrees) {
    const elapsed = frameTimestamp - piece.turnTime;
    const rate = elapsed > 0 ? (degrees - piece.degrees) / elapsed : 0;
    const steady = rate !== 0 && Math.abs(rate - piece.turnRate) <= Math.abs(rate) * 0.05;
    piece.steady = steady ? piece.steady + 1 : 0;
    piece.turnRate = rate;
    piece.turnTime = frameTimestamp;
    if (piece.steady < steadyFramesBeforeSpinning || !piece.element.animate) return;
    const turn = rate > 0 ? 360 : -360;
    const animation = piece.element.animate(
      [{ transform: transformOf(piece.left, piece.top, degrees) }, { transform: transformOf(piece.left, piece.top, degrees + turn) }],
      { duration: Math.abs(turn / rate), iterations: Infinity });
    piece.spin = { animation, startAngle: degrees, rate };
    spinning.add(piece);
  }

  function place(piece, left, top, width, height, degrees) {
    const d = ratio();
    if (piece.width !== width || piece.height !== height) {
      piece.width = width;
      piece.height = height;
      piece.element.style.width = width / d + "px";
      piece.element.style.height = height / d + "px";
    }
    if (piece.left !== left || piece.top !== top || piece.degrees !== degrees) {
      const wasPlaced = !Number.isNaN(piece.left);
      const onlyTurned = piece.left === left && piece.top === top;
      piece.toldAt = frameTimestamp;
      if (onlyTurned && followsSpin(piece, degrees)) {
        piece.degrees = degrees;
        return;
      }
      if (onlyTurned) {
        watchForSpin(piece, degrees);
      } else {
        stopSpin(piece);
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
  }

  function paint(piece, red, green, blue, alpha) {
    const filter = tintFilter(red, green, blue);
    if (piece.filter !== filter) {
      useFilter(filter);
      releaseFilter(piece.filter);
      piece.filter = filter;
      piece.element.style.filter = filter;
    }
    const opacity = Math.min(1, Math.max(0, alpha));
    if (piece.opacity !== opacity) {
      piece.opacity = opacity;
      piece.element.style.opacity = String(opacity);
    }
  }

  function showPicture(piece, spriteId) {
    if (piece.id === spriteId) return;
    piece.id = spriteId;
    piece.element.src = spriteUrls[spriteId] || "";
  }

  const display = {
    screenWidth: () => screen.width,
    screenHeight: () => screen.height,
    beginFrame(width, height, red, green, blue) {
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
      // Each picture stretches to the element's box by its own preserveAspectRatio="none".
      spriteUrls[spriteId] = "assets/sprites/" + name + ".svg";
      spriteNames[spriteId] = name;
      // One loaded copy of every picture for captures: an element whose picture changed in the captured
      // frame has not decoded it yet.
      const copy = new Image();
      copy.src = spriteUrls[spriteId];
      spriteImages[spriteId] = copy;
      if (testMode && !(name in test.firstSeen)) test.firstSeen[name] = performance.now();
    },
    drawSprite(slot, spriteId, left, top, width, height, degrees, red, green, blue, alpha) {
      const piece = pieceOf(sprites, spriteLayer, slot, "image");
      // Far off screen, transparent or without a picture: nothing to draw.
      const off = left > screen.width * 2 || top > screen.height * 2 || left + width < -screen.width || top + height < -screen.height;
      if (spriteId < 0 || alpha <= 0 || off) {
        setShown(piece, false);
        return;
      }
      showPicture(piece, spriteId);
      place(piece, left, top, width, height, degrees);
      paint(piece, red, green, blue, alpha);
      setShown(piece, true);
    },
    drawUiImage(slot, spriteId, left, top, width, height, red, green, blue, alpha) {
      const piece = pieceOf(uiSlots, uiLayer, slot, spriteId < 0 ? "rect" : "image");
      if (alpha <= 0) {
        setShown(piece, false);
        return;
      }
      // Edges on whole device pixels, and one pixel past the screen's edge where they reach it: the
      // browser lays boxes out in 64ths of a CSS pixel, and a bar along the bottom would leave the
      // screen's last row to whatever lies beneath it.
      const [x0, y0] = [Math.round(left), Math.round(top)];
      let [x1, y1] = [Math.round(left + width), Math.round(top + height)];
      if (x1 >= screen.width) x1 += 1;
      if (y1 >= screen.height) y1 += 1;
      place(piece, x0, y0, x1 - x0, y1 - y0, 0);
      if (spriteId < 0) {
        const colour = `rgba(${colourByte(red)}, ${colourByte(green)}, ${colourByte(blue)}, ${Math.min(1, alpha)})`;
        if (piece.colour !== colour) {
          piece.colour = colour;
          piece.element.style.background = colour;
        }
      } else {
        showPicture(piece, spriteId);
        paint(piece, red, green, blue, alpha);
      }
      setShown(piece, true);
    },
    drawUiText(slot, text, left, top, width, height, fontSize, align, bold, red, green, blue, alpha) {
      const piece = pieceOf(uiSlots, uiLayer, slot, "text");
      if (text !== null && piece.text !== text) {
        piece.text = text;
        piece.element.textContent = text;
        if (testMode && !(text in test.firstSeen)) test.firstSeen[text] = performance.now();
      }
      place(piece, left, top, width, height, 0);
      const font = `${bold ? "bold" : "normal"} ${fontSize / ratio()}px`;
      if (piece.font !== font) {
        piece.font = font;
        piece.fontSize = fontSize;
        piece.bold = bold;
        piece.element.style.fontSize = fontSize / ratio() + "px";
        piece.element.style.fontWeight = bold ? "bold" : "normal";
      }
      if (piece.align !== align) {
        piece.align = align;
        piece.element.style.justifyContent = ["flex-start", "center", "flex-end"][align];
        piece.element.style.textAlign = ["left", "center", "right"][align];
      }
      const colour = `rgba(${colourByte(red)}, ${colourByte(green)}, ${colourByte(blue)}, ${Math.min(1, Math.max(0, alpha))})`;
      if (piece.colour !== colour) {
        piece.colour = colour;
        piece.element.style.color = colour;
      }
      setShown(piece, alpha > 0 && piece.text !== "");
    },
    endFrame(spriteCount, uiCount, bannerHeight) {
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
      const loaded = (image) => image && image.complete && image.naturalWidth > 0;
      const source = loaded(spriteImages[piece.id]) ? spriteImages[piece.id] : loaded(piece.element) ? piece.element : null;
      if (source) {
        context.translate(piece.left + piece.width / 2, piece.top + piece.height / 2);
        if (piece.degrees) context.rotate(piece.degrees * Math.PI / 180);
        context.filter = piece.filter;
        context.drawImage(source, -piece.width / 2, -piece.height / 2, piece.width, piece.height);
      }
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
    context.textAlign = ["left", "center", "right"][piece.align];
    const lines = [];
    for (const paragraph of piece.text.split("\n")) {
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
    const x = piece.align === 0 ? piece.left : piece.align === 2 ? piece.left + piece.width : piece.left + piece.width / 2;
    let y = piece.top + piece.height / 2 - (lines.length - 1) * lineHeight / 2;
    for (const line of lines) {
      context.fillText(line, x, y);
      y += lineHeight;
    }
  }

  // ---- sound --------------------------------------------------------------------------------------

  const audio = { context: null, decoder: null, refused: false, voices: 8, sounds: [], playing: [] };

  // The sounds are decoded at once by an offline context, which needs no audio device, so that they are
  // ready before the first touch. The context that plays them is made at the first touch, when browsers
  // let a page start its audio anyway: starting the audio device (a tenth of a second in some engines)
  // stays out of the game's start.
  function makeDecoder() {
    if (audio.decoder || audio.refused) return;
    const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    try {
      audio.decoder = Offline ? new Offline(1, 1, 44100) : null;
    } catch (error) {
      audio.decoder = null;
    }
    if (!audio.decoder) {
      makeAudio();
      audio.decoder = audio.context;
    }
    audio.sounds.forEach(decodeSound);
  }

  function makeAudio() {
    if (audio.context || audio.refused) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      audio.context = new Context();
    } catch (error) {
      audio.refused = true;
      warnOnce("audio", "This browser gives no audio (" + error + "): the game is silent");
    }
  }

  function startAudio() {
    makeAudio();
    if (audio.context && audio.context.state === "suspended") audio.context.resume().catch(() => {});
  }

  // The site has every sound as Opus and as MP3 (the game names the packaged ".wav"): the first format
  // the engine says it plays is fetched, and the next one when that cannot be decoded after all.
  const soundFormats = [{ extension: ".opus", type: 'audio/ogg; codecs="opus"' }, { extension: ".mp3", type: "audio/mpeg" }];
  function soundFormatsInOrder() {
    const probe = typeof Audio === "function" ? new Audio() : null;
    const says = (format) => (probe && probe.canPlayType ? probe.canPlayType(format.type) : "maybe");
    return soundFormats.filter((format) => says(format) !== "").concat(soundFormats.filter((format) => says(format) === ""));
  }

  function fetchSound(sound) {
    const format = sound.formats[0];
    const file = sound.name.replace(/\.wav$/i, "") + format.extension;
    fetch("assets/sounds/" + encodeURIComponent(file))
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error("HTTP " + response.status))))
      .then((bytes) => { sound.bytes = bytes; decodeSound(sound); })
      .catch((error) => warnOnce("sound " + sound.name, "Missing sound '" + file + "': " + error.message));
  }

  function decodeSound(sound) {
    if (!audio.decoder || !sound.bytes || sound.buffer || sound.decoding) return;
    sound.decoding = true;
    // The older engines only take the callbacks, and some of them give no promise back.
    new Promise((resolve, reject) => {
      const promise = audio.decoder.decodeAudioData(sound.bytes.slice(0), resolve, reject);
      if (promise && promise.catch) promise.catch(reject);
    }).then((buffer) => { sound.buffer = buffer; })
      .catch(() => {
        sound.decoding = false;
        sound.bytes = null;
        const failed = sound.formats.shift();
        if (sound.formats.length > 0) {
          log("The sound '" + sound.name + "' cannot be decoded as " + failed.extension + ": trying " + sound.formats[0].extension);
          fetchSound(sound);
        } else {
          warnOnce("sound " + sound.name, "The sound '" + sound.name + "' cannot be decoded in any format of the site");
        }
      });
  }

  const sound = {
    setUpSound(voices) {
      audio.voices = Math.max(1, voices);
      makeDecoder();
    },
    loadSound(name) {
      const entry = { name, formats: soundFormatsInOrder(), bytes: null, buffer: null, decoding: false };
      audio.sounds.push(entry);
      fetchSound(entry);
      return audio.sounds.length - 1;
    },
    // As the mixer on the desktop: a sound finds a free voice or is not played.
    playSound(soundId) {
      const entry = audio.sounds[soundId];
      // A suspended context plays what it was given once the first touch resumes it.
      if (!entry || !entry.buffer || !audio.context || audio.context.state === "closed") return;
      if (audio.playing.length >= audio.voices) return;
      const source = audio.context.createBufferSource();
      source.buffer = entry.buffer;
      source.connect(audio.context.destination);
      source.onended = () => {
        const index = audio.playing.indexOf(source);
        if (index >= 0) audio.playing.splice(index, 1);
      };
      audio.playing.push(source);
      source.start();
      if (testMode) test.sounds.push(entry.name);
    },
  };

  // ---- storage: the game's data folder kept in IndexedDB (browser-storage.js) -----------------------

  const storage = TessarineStorage.create({ folder: dataFolder, log, warnOnce, notify: showNotice });
  const storageChanged = () => storage.changed();
  const storageSettled = () => storage.settled();

  // A calm line at the top of the game, in its own colours; the game plays on beneath it, and it leaves
  // by itself.
  function showNotice(text) {
    const notice = document.createElement("div");
    notice.className = "notice";
    notice.setAttribute("role", "status");
    notice.textContent = text;
    (surface || document.body).appendChild(notice);
    setTimeout(() => notice.classList.add("leaving"), 9000);
    setTimeout(() => notice.remove(), 9600);
    if (testMode) test.notices.push(text);
  }

  // ---- analytics: the newest events as JSON lines in the page's local storage ----------------------

  const analytics = { lines: null, queued: [], scheduled: false };
  function recordAnalytics(line) {
    analytics.queued.push(line);
    if (analytics.scheduled) return;
    analytics.scheduled = true;
    setTimeout(flushAnalytics, 0);
  }
  function flushAnalytics() {
    analytics.scheduled = false;
    try {
      if (analytics.lines === null) {
        const kept = localStorage.getItem(analyticsKey);
        analytics.lines = kept ? kept.split("\n").filter((line) => line) : [];
      }
      analytics.lines.push(...analytics.queued.splice(0));
      if (analytics.lines.length > analyticsLimit) analytics.lines.splice(0, analytics.lines.length - analyticsLimit);
      localStorage.setItem(analyticsKey, analytics.lines.join("\n"));
    } catch (error) {
      analytics.queued.length = 0;
      warnOnce("analytics", "Usage events cannot be kept in the browser's storage (" + error + ")");
    }
  }

  // ---- addresses, sharing --------------------------------------------------------------------------

  function openAddress(address) {
    if (testMode) test.opened.push(address);
    const opened = window.open(address, "_blank", "noopener,noreferrer");
    if (opened) opened.opener = null;
  }

  // The game writes its picture without compression; the browser's own PNG writer makes it a tenth of
  // the size before it is handed on. Should that fail, the game's own file goes.
  async function compressed(png) {
    try {
      const bitmap = await createImageBitmap(new Blob([png], { type: "image/png" }));
      const canvas = document.createElement("canvas");
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      canvas.getContext("2d").drawImage(bitmap, 0, 0);
      const blob = await new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
      return blob ? new Uint8Array(await blob.arrayBuffer()) : png;
    } catch (error) {
      return png;
    }
  }

  async function share(text, gamePng, fileName, link, subject) {
    const message = link ? text + " " + link : text;
    if (gamePng.length === 0) return shareText(message, subject);
    const png = await compressed(gamePng);
    const file = new File([png], fileName, { type: "image/png" });
    if (testMode) test.shares.push({ fileName, bytes: png, text: message });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], text: message, title: subject || "Tessarine" })
        .catch((error) => log("The share was cancelled or refused: " + error.name));
      return;
    }
    const download = document.createElement("a");
    download.href = URL.createObjectURL(file);
    download.download = fileName;
    document.body.appendChild(download);
    download.click();
    download.remove();
    setTimeout(() => URL.revokeObjectURL(download.href), 60000);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(message).catch(() => log("The share text could not be copied to the clipboard"));
    }
  }

  // A result without a picture: the system's share sheet where there is one, the clipboard otherwise.
  function shareText(message, subject) {
    if (testMode) test.shares.push({ fileName: "", bytes: new Uint8Array(0), text: message });
    if (navigator.share) {
      navigator.share({ text: message, title: subject || "Tessarine" })
        .catch((error) => log("The share was cancelled or refused: " + error.name));
      return;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(message).catch(() => log("The share text could not be copied to the clipboard"));
    }
  }

  // ---- information pages in frames over the game ---------------------------------------------------

  const views = new Map();
  const viewEvents = { message: 0, error: 1, loaded: 2 };

  function tellView(viewId, kind, text) {
    if (!module || ended) return;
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
      tellView(view.id, viewEvents.message, href.slice(view.prefix.length));
    }, true);
    frameDocument.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" || ended) return;
      event.preventDefault();
      if (!event.repeat) module._tessarine_web_back();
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
      tellView(view.id, viewEvents.loaded, view.address);
      view.scripts.splice(0).forEach((script) => webViews.evaluateInView(view.id, script));
    });
    frame.addEventListener("error", () => tellView(view.id, viewEvents.error, "The page '" + view.address + "' cannot be loaded"));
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

  const webViews = {
    createView(viewId, transparent, prefix) {
      const view = { id: viewId, frame: null, transparent, prefix, loaded: false, address: "", scripts: [] };
      view.frame = newFrame(view, transparent);
      viewLayer.appendChild(view.frame);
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
        tellView(viewId, viewEvents.error, String(error));
      }
    },
  };

  // ---- input, history, lifecycle and frames ---------------------------------------------------------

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
  // The game's numbers: 0 primary or touch, 1 secondary (the other turn), 2 middle (marks a piece).
  const buttonOf = (event) => (event.button === 2 ? 1 : event.button === 1 ? 2 : 0);
  function pointer(kind, event) {
    const bounds = surface.getBoundingClientRect();
    const d = ratio();
    const x = (event.clientX - bounds.left) * d;
    const y = screen.height - (event.clientY - bounds.top) * d;
    module._tessarine_web_pointer(kind, x, y, buttonOf(event), event.shiftKey ? 1 : 0, numberOf(event.pointerId));
  }

  function listen() {
    surface.addEventListener("pointerdown", (event) => {
      startAudio();
      if (ended || activePointers.has(event.pointerId) || (event.button < 0 || event.button > 2)) return;
      activePointers.set(event.pointerId, { number: freeNumber(), button: buttonOf(event) });
      try { surface.setPointerCapture(event.pointerId); } catch (error) { /* the pointer is already gone */ }
      event.preventDefault();
      pointer(0, event);
    });
    surface.addEventListener("pointermove", (event) => {
      if (!ended && activePointers.has(event.pointerId)) pointer(1, event);
    });
    const release = (event) => {
      if (!activePointers.has(event.pointerId)) return;
      if (!ended) pointer(2, event);
      activePointers.delete(event.pointerId);
    };
    // A touch the browser took back (a system gesture, a palm) is no tap: its press ends where
    // nothing is.
    const cancel = (event) => {
      if (!activePointers.has(event.pointerId)) return;
      const press = activePointers.get(event.pointerId);
      if (!ended) module._tessarine_web_pointer(2, -1e6, -1e6, press.button, 0, press.number);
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
      if (ended || event.altKey || event.metaKey) return;
      startAudio();
      if (access.takesKey(event)) return;
      if (event.key === "Escape") {
        event.preventDefault();
        if (!event.repeat) module._tessarine_web_back();
        return;
      }
      const key = keyCodes[event.key];
      if (!key) return;
      const letter = key >= 8;
      if (letter && event.ctrlKey && key !== 8 && key !== 9) return;  // the browser's own shortcuts stay
      event.preventDefault();
      if (event.repeat && letter) return;
      module._tessarine_web_key(key, event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0);
    });

    // The back gesture steps back in the history: one entry of our own catches it for the game.
    history.replaceState({ tessarine: "base" }, "");
    history.pushState({ tessarine: "game" }, "");
    window.addEventListener("popstate", () => {
      if (ended) return;
      module._tessarine_web_back();
      history.pushState({ tessarine: "game" }, "");
    });

    document.addEventListener("visibilitychange", () => {
      if (ended) return;
      const hidden = document.visibilityState === "hidden";
      if (hidden) {
        module._tessarine_web_lifecycle(0);
        storage.leaving();
        return;
      }
      // What other tabs saved meanwhile is in the folder before the game resumes and looks for it.
      storage.refresh().then(() => {
        if (!ended && document.visibilityState !== "hidden") module._tessarine_web_lifecycle(1);
      });
    });
    window.addEventListener("pagehide", (event) => {
      if (ended) return;
      module._tessarine_web_lifecycle(event.persisted ? 0 : 2);  // kept in the back-forward cache: only a pause
      storage.leaving();
    });
    window.addEventListener("pageshow", (event) => {
      if (event.persisted && !ended) module._tessarine_web_lifecycle(1);
    });

    const resized = () => measureScreen();
    window.addEventListener("resize", resized);
    window.addEventListener("orientationchange", resized);
    if (window.ResizeObserver) new ResizeObserver(resized).observe(surface);
  }

  function frame(timestamp) {
    if (ended) return;
    frameTimestamp = timestamp;
    requestAnimationFrame(frame);
    if (module._tessarine_web_frame(timestamp)) leave();
  }

  // The game asked to quit (the menu's quit dialog): it has saved; once the storage holds the save the
  // page steps back past its own history entries.
  function leave() {
    ended = true;
    storageSettled().then(() => {
      const goodbye = document.createElement("p");
      goodbye.className = "page-message";
      goodbye.textContent = "Thanks for playing Tessarine. Reload the page to play again.";
      document.body.replaceChildren(goodbye);
      if (history.length > 2) history.go(-2);
    });
  }

  // ---- start ----------------------------------------------------------------------------------------

  function buildSurface() {
    surface = document.getElementById("game");
    spriteLayer = makeLayer("sprites");
    uiLayer = makeLayer("interface");
    viewLayer = makeLayer("views");
    banner = document.createElement("div");
    banner.className = "banner";
    banner.textContent = "Advertisement placeholder";
    surface.appendChild(banner);
    const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
    svg.setAttribute("width", "0");
    svg.setAttribute("height", "0");
    svg.style.position = "absolute";
    tintFilters = document.createElementNS("http://www.w3.org/2000/svg", "defs");
    svg.appendChild(tintFilters);
    document.body.appendChild(svg);
    measureScreen();
  }

  const page = Object.assign({ storageChanged, recordAnalytics, openAddress, share }, display, sound, webViews);

  // Starts the module from its already fetched bytes; resolves once the first frame is drawn.
  async function start(createModule, wasmBinary) {
    buildSurface();
    access = TessarineAccess.attach(surface);
    await Promise.all([document.fonts.load('16px "Tessarine Sans"'), document.fonts.load('bold 16px "Tessarine Sans"')]).catch(() => {});
    if (testMode) {
      window.tessarineTest = Object.assign(test, { record, storageSettled,
                                                   heapInUse: () => module._tessarine_web_heap_in_use(), heapSize: () => module.HEAPU8.length,
                                                   readFile: (file) => Array.from(module.FS.readFile(file)) });
    }
    module = await createModule({
      wasmBinary,
      tessarinePage: page,
      tessarineAccess: access,
      print: log,
      printErr: (text) => log(text),
      preRun: [(Module) => storage.mount(Module)],
    });
    access.connect(module);
    listen();
    requestAnimationFrame(frame);
  }

  // What the last frame shows, for the browser suite: the visible pictures by name and the labels.
  function record() {
    const visible = (slots, count) => slots.slice(0, count).filter((piece) => piece && piece.shown);
    const box = (piece) => ({ left: piece.left, top: piece.top, width: piece.width, height: piece.height });
    return {
      width: screen.width,
      height: screen.height,
      frames: test.frames,
      sprites: visible(sprites, screen.spriteCount).map((piece) => ({ sprite: spriteNames[piece.id], degrees: piece.degrees, ...box(piece) })),
      ui: visible(uiSlots, screen.uiCount).map((piece) => ({ kind: piece.kind, sprite: piece.kind === "image" ? spriteNames[piece.id] : undefined,
                                                            text: piece.kind === "text" ? piece.text : undefined, ...box(piece),
                                                            filter: piece.filter, opacity: piece.opacity, colour: piece.colour })),
      views: [...views.values()].map((view) => ({ shown: view.frame.style.display === "block", address: view.address, src: view.frame.src })),
      banner: screen.bannerHeight,
    };
  }

  return { start, log };
})();
