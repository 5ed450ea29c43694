// The game's fetches of the site's own files (the information pages it copies into its data folder):
// the page's fetch, which the service worker answers from the offline copy, and the bytes or the error
// handed back to the game. A fetch is given up after a while, so the game always gets an answer.

const longestFetch = 20000;  // milliseconds

// game: { module, ended }, the running game as the page knows it; log: the page's log.
export function createFetches({ game, log }) {
  function answer(fetchId, bytes, error) {
    const module = game.module;
    if (!module || game.ended) return;
    const data = bytes ? module._malloc(Math.max(1, bytes.length)) : 0;
    const text = bytes ? 0 : module.allocateUTF8(error);
    try {
      if (bytes) module.HEAPU8.set(bytes, data);
      module._tessarine_web_fetched(fetchId, data, bytes ? bytes.length : 0, text);
    } finally {
      if (data) module._free(data);
      if (text) module._free(text);
    }
  }

  async function fetchBytes(address) {
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), longestFetch);
    try {
      const response = await fetch(address, { signal: stop.signal });
      if (!response.ok) throw new Error("the site answered " + response.status);
      return new Uint8Array(await response.arrayBuffer());
    } catch (error) {
      throw stop.signal.aborted ? new Error("no answer in " + longestFetch / 1000 + " s") : error;
    } finally {
      clearTimeout(timer);
    }
  }

  const bridge = {
    fetchAddress(fetchId, address) {
      fetchBytes(address).then((bytes) => answer(fetchId, bytes, null), (error) => {
        const reason = error && error.message ? error.message : String(error);
        log("Tessarine cannot fetch " + address + ": " + reason);
        answer(fetchId, null, reason);
      });
    },
  };
  return { bridge };
}
