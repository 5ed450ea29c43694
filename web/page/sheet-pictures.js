// The game's pictures as the site has them: views of a few sprite sheets (web/SpriteSheets.cmake), one
// SVG document each, where a file per picture made a document per picture that Chromium looked through
// after every task of the page. An element shows a picture by its view's address; a capture draws it
// into a canvas, from a loaded copy, in the way this engine's canvas draws it right: the view itself
// (Chromium, Firefox), or its box of a copy of the whole sheet that no element shows (WebKit's canvas
// draws every view of a sheet as the one its elements last showed, and Firefox's draws no part of a
// sheet).
import { spritePlaces } from "./sprite-sheets.js";

const loaded = (image) => image && image.complete && image.naturalWidth > 0;

function loadImage(address) {
  const image = new Image();
  image.src = address;
  return image;
}

export function createSheetPictures({ warnOnce }) {
  const copies = [];         // sprite id -> { view: a loaded copy of its view, sheet: its sheet's address, box }
  const wholeSheets = {};    // sheet's address -> a loaded copy of it as a file of its own, for boxes
  let drawsViews = null;     // whether this engine's canvas draws each view as itself, once told

  // Two views that look nothing alike tell whether the canvas draws each as itself.
  const probes = ["background/game", "ui/button"].map((name) => spritePlaces[name]).filter(Boolean).map((place) => loadImage(place.address));
  Promise.all(probes.map((probe) => probe.decode())).then(() => {
    const drawn = (image) => {
      const canvas = document.createElement("canvas");
      canvas.width = canvas.height = 16;
      const context = canvas.getContext("2d", { willReadFrequently: true });
      context.drawImage(image, 0, 0, 16, 16);
      return context.getImageData(0, 0, 16, 16).data;
    };
    const [first, second] = probes.map(drawn);
    drawsViews = first.some((value, index) => Math.abs(value - second[index]) > 24);
    if (!drawsViews) for (const copy of copies) if (copy) copyWholeSheet(copy.sheet);
  }, () => warnOnce("pictures", "The pictures' sheet cannot be loaded: a shared picture shows none of them"));

  // A copy of the sheet under an address of its own (from the same bytes), so that no element's view
  // reaches it.
  function copyWholeSheet(sheet) {
    if (wholeSheets[sheet]) return;
    wholeSheets[sheet] = new Image();
    fetch(sheet).then((response) => response.blob()).then((blob) => {
      wholeSheets[sheet].src = URL.createObjectURL(blob);
    }, (error) => warnOnce("sheet " + sheet, "The pictures' sheet " + sheet + " cannot be loaded for captures: " + error));
  }

  return {
    // The address an element shows the picture by ("" for a picture the site lacks), and a loaded copy
    // of it for captures: an element whose picture changed in the captured frame has not decoded it yet.
    define(spriteId, name) {
      const place = spritePlaces[name];
      if (!place) {
        warnOnce("sprite " + name, "The site has no picture '" + name + "': it shows nothing");
        return "";
      }
      const copy = { view: loadImage(place.address), sheet: place.address.split("#")[0], box: place.box };
      copies[spriteId] = copy;
      if (drawsViews === false) copyWholeSheet(copy.sheet);
      return place.address;
    },
    // The picture into the canvas at the box; nothing where it has not loaded yet.
    draw(context, spriteId, left, top, width, height) {
      const copy = copies[spriteId];
      if (!copy || drawsViews === null) return;
      if (drawsViews) {
        if (loaded(copy.view)) context.drawImage(copy.view, left, top, width, height);
        return;
      }
      const sheet = wholeSheets[copy.sheet];
      if (loaded(sheet)) context.drawImage(sheet, ...copy.box, left, top, width, height);
    },
  };
}
