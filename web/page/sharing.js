// Addresses opened in a new tab, and results shared: through the system's share sheet where there is
// one, else as a download and the clipboard.

export function createSharing({ testMode, test, log }) {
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

  return { openAddress, share };
}
