// The game's data folder kept in the browser's IndexedDB, one record a file, in the layout of
// Emscripten's IDBFS (database "/data", store "FILE_DATA", each file under its path with its mode,
// time and bytes), so that what earlier builds stored opens as it was.
//
// Several tabs of the game, or a tab beside the installed app, share the one store. So a tab writes
// only the files it changed and removes only the files it removed; each write tells the other tabs
// (a BroadcastChannel, else the local storage's event), which load the new file into their own folder
// at once; and a write first checks that nobody wrote the file since this tab last saw it. Where
// somebody did, theirs is loaded and the game's next save, which reads the file before it writes,
// carries both on.
//
// IndexedDB is written after the page's code has returned, and a page that is leaving may be gone
// before such a write completes. So when the page is hidden or left, the files written since the last
// completed write also go, at once, into a journal in the page's local storage, which the browser
// keeps synchronously; the next start puts back what is newer than the store.
export const TessarineStorage = (() => {
  const databaseName = "/data";
  const databaseVersion = 21;        // IDBFS's, so that its stores open unchanged
  const storeName = "FILE_DATA";
  const journalKey = "tessarine.journal";
  const announceKey = "tessarine.saved";  // for browsers without BroadcastChannel
  const channelName = "tessarine-storage";
  const fileMode = 0o100666;
  const folderMode = 0o40777;

  function create({ folder, log, warnOnce, notify }) {
    const state = {
      fs: null, db: null, refused: false, writing: false, scheduled: false, pending: false, waiters: [],
      dirty: new Map(), generation: 0,
      known: new Map(),           // path -> the stored time (ms) this tab last saw or wrote
      applying: false,            // files of another tab going into the folder: no write of ours
      lost: false,                // the player was told progress cannot be kept
      tab: Math.random().toString(36).slice(2), channel: null,
    };
    const within = (path) => typeof path === "string" && (path === folder || path.startsWith(folder + "/"));
    const describe = (error) => (error && (error.message || error.name || error.errno)) || String(error);
    const request = (req) => new Promise((resolve, reject) => {
      req.onsuccess = () => resolve(req.result);
      req.onerror = (event) => {
        event.preventDefault();
        reject(req.error);
      };
    });
    // Made right after the transaction, before its first request can fail: a failed request aborts it.
    const finished = (transaction) => new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error || new Error("the write was abandoned"));
    });

    // ---- the store --------------------------------------------------------------------------------

    function openDatabase() {
      return new Promise((resolve, reject) => {
        let req;
        try {
          req = indexedDB.open(databaseName, databaseVersion);
        } catch (error) {
          reject(error);
          return;
        }
        req.onupgradeneeded = () => {
          const db = req.result;
          const files = db.objectStoreNames.contains(storeName) ? req.transaction.objectStore(storeName) : db.createObjectStore(storeName);
          if (!files.indexNames.contains("timestamp")) files.createIndex("timestamp", "timestamp", { unique: false });
        };
        req.onsuccess = () => {
          const db = req.result;
          db.onversionchange = () => db.close();
          resolve(db);
        };
        req.onerror = (event) => {
          event.preventDefault();
          reject(req.error);
        };
        req.onblocked = () => log("The browser's storage waits for another tab of the game to let go of it");
      });
    }

    // Every stored record, as [path, record] pairs.
    function readAll(db) {
      return new Promise((resolve, reject) => {
        const entries = [];
        const transaction = db.transaction([storeName], "readonly");
        const cursor = transaction.objectStore(storeName).openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) return resolve(entries);
          entries.push([at.key, at.value]);
          at.continue();
        };
        cursor.onerror = (event) => {
          event.preventDefault();
          reject(cursor.error);
        };
      });
    }

    const timeOf = (record) => (record && record.timestamp instanceof Date ? record.timestamp.getTime() : NaN);
    const isFolderRecord = (record) => record && typeof record.mode === "number" && (record.mode & 0o170000) === 0o040000;
    const isFileRecord = (record) => record && typeof record.mode === "number" && (record.mode & 0o170000) === 0o100000 &&
                                     (ArrayBuffer.isView(record.contents) || Array.isArray(record.contents)) && !Number.isNaN(timeOf(record));
    const bytesOf = (contents) => (Array.isArray(contents) ? Uint8Array.from(contents)
                                                           : new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength));

    const parentOf = (path) => path.slice(0, path.lastIndexOf("/"));
    function folderChain(path) {
      const chain = [];
      for (let at = parentOf(path); at.length > folder.length; at = parentOf(at)) chain.unshift(at);
      return chain;
    }

    // Puts a stored file into the game's folder, making the folders it needs; false when it cannot.
    function placeFile(path, record) {
      state.applying = true;
      try {
        state.fs.mkdirTree(parentOf(path));
        state.fs.writeFile(path, bytesOf(record.contents));
        return true;
      } catch (error) {
        warnOnce("place " + path, "The stored file '" + path + "' cannot be put in the game's folder (" + describe(error) + ")");
        return false;
      } finally {
        state.applying = false;
      }
    }

    function removeFile(path) {
      state.applying = true;
      try {
        if (state.fs.analyzePath(path).exists) state.fs.unlink(path);
      } catch (error) {
        warnOnce("remove " + path, "The file '" + path + "' cannot be removed from the game's folder (" + describe(error) + ")");
      } finally {
        state.applying = false;
      }
    }

    // A start loads every file it can read. A file whose folder was never stored gets the folder; a
    // record that is no file or folder, or that cannot be placed, is set aside under its path with
    // ".unreadable" and the rest loads as usual.
    async function load() {
      state.db = await openDatabase();
      const entries = await readAll(state.db);
      const aside = [];
      const folders = new Set(entries.filter(([, record]) => isFolderRecord(record)).map(([path]) => path));
      const repaired = new Set();
      for (const [path, record] of entries.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))) {
        if (!within(path) || String(path).endsWith(".unreadable")) continue;
        if (isFolderRecord(record)) {
          try { state.fs.mkdirTree(path); } catch (error) { aside.push([path, record]); }
          continue;
        }
        if (!isFileRecord(record) || !placeFile(path, record)) {
          aside.push([path, record]);
          continue;
        }
        state.known.set(path, timeOf(record));
        for (const needed of folderChain(path)) if (!folders.has(needed)) repaired.add(needed);
      }
      if (aside.length > 0 || repaired.size > 0) await repair(aside, repaired);
    }

    async function repair(aside, folders) {
      const transaction = state.db.transaction([storeName], "readwrite");
      const done = finished(transaction);
      const files = transaction.objectStore(storeName);
      for (const [path, record] of aside) {
        log("Warning: the stored entry '" + path + "' cannot be read; it is set aside as '" + path + ".unreadable'");
        files.put(record, path + ".unreadable");
        files.delete(path);
      }
      for (const path of folders) {
        log("The stored folder '" + path + "' was missing; it is stored again");
        files.put({ timestamp: new Date(), mode: folderMode }, path);
      }
      await done.catch((error) => log("Warning: the stored files cannot be tidied (" + describe(error) + ")"));
    }

    // ---- writing the files this tab changed -------------------------------------------------------

    function changed() {
      if (!state.fs) return;
      // Without the store, the journal keeps every save.
      if (state.refused) {
        if (!writeJournal()) progressLost("Neither the browser's storage nor its local storage keeps the game's files");
        return;
      }
      if (!state.db) return;
      if (state.writing || state.scheduled) {
        state.pending = true;
        return;
      }
      state.scheduled = true;
      Promise.resolve().then(write);
    }

    async function write() {
      state.scheduled = false;
      state.writing = true;
      const snapshot = new Map(state.dirty);
      try {
        const written = await writeChanges(snapshot);
        forgetWritten(snapshot);
        pruneJournal(written);
        announce(written);
      } catch (error) {
        keptNowhere(error);
      }
      state.writing = false;
      if (state.pending) {
        state.pending = false;
        changed();
      } else {
        state.waiters.splice(0).forEach((resolve) => resolve());
      }
    }

    // One transaction: a changed file is written and a removed one deleted, each only where the store
    // still holds what this tab last saw; a file another tab wrote meanwhile is loaded instead.
    async function writeChanges(snapshot) {
      const transaction = state.db.transaction([storeName], "readwrite");
      const done = finished(transaction);
      const files = transaction.objectStore(storeName);
      const now = new Date();
      const written = [];
      const eachFile = Promise.all([...snapshot.keys()].map(async (path) => {
        const stored = await request(files.get(path));
        const contents = currentContents(path);
        const theirs = stored && isFileRecord(stored) && timeOf(stored) !== (state.known.get(path) ?? NaN);
        if (theirs && contents && sameBytes(bytesOf(stored.contents), contents)) {
          state.known.set(path, timeOf(stored));  // both tabs wrote the same: nothing to write or load
          return;
        }
        if (theirs) {
          state.known.set(path, timeOf(stored));
          log("The file '" + path + "' was saved by another tab of the game: it is loaded before this tab writes it again");
          placeFile(path, stored);
          return;
        }
        if (contents) {
          for (const needed of folderChain(path)) files.put({ timestamp: now, mode: folderMode }, needed);
          files.put({ timestamp: now, mode: fileMode, contents }, path);
          state.known.set(path, now.getTime());
          written.push({ path, time: now.getTime() });
        } else if (stored) {
          files.delete(path);
          state.known.delete(path);
          written.push({ path, time: null });
        }
      }));
      try {
        await eachFile;
      } catch (error) {
        try { transaction.abort(); } catch (ignored) { /* it has ended already */ }
        await done.catch(() => {});
        throw error;
      }
      await done;
      return written;
    }

    function sameBytes(a, b) {
      if (a.length !== b.length) return false;
      for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
      return true;
    }

    // The file's bytes in the game's folder; null when it is gone (or is a folder).
    function currentContents(path) {
      try {
        if (!state.fs.isFile(state.fs.stat(path).mode)) return null;
        return state.fs.readFile(path);
      } catch (error) {
        return null;
      }
    }

    function forgetWritten(snapshot) {
      for (const [path, generation] of snapshot) {
        if (state.dirty.get(path) === generation) state.dirty.delete(path);
      }
    }

    // A write the browser refused: what was saved goes to the journal, which the next start puts back;
    // only when the journal is refused too is the player told that progress cannot be kept.
    function keptNowhere(error) {
      if (writeJournal()) {
        warnOnce("storage-write", "The browser's storage refused a write (" + describe(error) +
                                  "): the progress is kept in the page's local storage until a later write succeeds");
        return;
      }
      progressLost("The browser's storage refused a write (" + describe(error) + ") and so did its local storage");
    }

    function progressLost(reason) {
      warnOnce("storage-lost", reason + ": progress lasts only while this page is open");
      if (state.lost) return;
      state.lost = true;
      notify("This browser does not let the game keep your progress. It lasts while this page stays open.");
    }

    function settled() {
      if (state.refused || (!state.writing && !state.scheduled && !state.pending)) return Promise.resolve();
      return new Promise((resolve) => state.waiters.push(resolve));
    }

    // ---- the other tabs ---------------------------------------------------------------------------

    function listenToOtherTabs() {
      const heard = (message) => {
        if (!message || message.tab === state.tab || !Array.isArray(message.paths)) return;
        takeTheirs(message.paths.filter(within)).catch((error) => log("Warning: another tab's save cannot be read (" + describe(error) + ")"));
      };
      if (typeof BroadcastChannel === "function") {
        state.channel = new BroadcastChannel(channelName);
        state.channel.onmessage = (event) => heard(event.data);
      } else {
        window.addEventListener("storage", (event) => {
          if (event.key !== announceKey || !event.newValue) return;
          try { heard(JSON.parse(event.newValue)); } catch (error) { /* not ours */ }
        });
      }
    }

    function announce(written) {
      if (written.length === 0) return;
      const message = { tab: state.tab, paths: written.map((entry) => entry.path) };
      try {
        if (state.channel) state.channel.postMessage(message);
        else localStorage.setItem(announceKey, JSON.stringify({ ...message, at: Date.now() }));
      } catch (error) {
        // the other tabs see the files when they come back to the front
      }
    }

    // Loads what another tab stored for these paths (all stored files when none are named), where it is
    // not what this tab last saw.
    async function takeTheirs(paths) {
      if (!state.db || state.refused) return;
      const transaction = state.db.transaction([storeName], "readonly");
      const files = transaction.objectStore(storeName);
      const names = paths || (await request(files.getAllKeys())).filter((path) => within(path) && !String(path).endsWith(".unreadable"));
      for (const path of names) {
        const stored = await request(files.get(path));
        if (stored && !isFileRecord(stored)) continue;
        const time = stored ? timeOf(stored) : null;
        if (time === (state.known.has(path) ? state.known.get(path) : null)) continue;
        if (stored) {
          const mine = currentContents(path);
          const same = mine && sameBytes(bytesOf(stored.contents), mine);
          if (!same) placeFile(path, stored);
          state.known.set(path, time);
          if (!same) log("The file '" + path + "' was saved by another tab of the game and is loaded");
        } else {
          removeFile(path);
          state.known.delete(path);
        }
        state.dirty.delete(path);
      }
    }

    // ---- the journal ------------------------------------------------------------------------------

    function toBase64(bytes) {
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    }
    function fromBase64(text) {
      const raw = atob(text);
      const bytes = new Uint8Array(raw.length);
      for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
      return bytes;
    }

    // Entries are { contents: base64 or null for a removed file, at: the time it was saved }; an
    // earlier build's entry is the contents alone.
    function readJournal() {
      const kept = localStorage.getItem(journalKey);
      const journal = kept ? JSON.parse(kept) : null;
      return journal && typeof journal.files === "object" && journal.files ? journal : { files: {} };
    }
    const journalEntry = (value) => (value && typeof value === "object" ? value : { contents: value, at: Infinity });

    // Called when the page is hidden or left, right after the game has saved; true when it is kept.
    function writeJournal() {
      if (!state.fs) return true;
      if (state.dirty.size === 0) return true;
      try {
        const journal = readJournal();
        const now = Date.now();
        for (const path of state.dirty.keys()) {
          let contents = null;  // a file that is gone
          try {
            if (!state.fs.isFile(state.fs.stat(path).mode)) continue;
            contents = toBase64(state.fs.readFile(path));
          } catch (error) {
            contents = null;
          }
          journal.files[path] = { contents, at: now };
        }
        localStorage.setItem(journalKey, JSON.stringify(journal));
        return true;
      } catch (error) {
        warnOnce("journal", "The last saved progress cannot be kept for the page's next start (" + describe(error) + ")");
        return false;
      }
    }

    // Puts back what the journal holds that is newer than the store's copy.
    function restoreJournal() {
      let journal = null;
      try {
        journal = readJournal();
      } catch (error) {
        warnOnce("journal", "The journal of the last saved progress is damaged and is left out (" + describe(error) + ")");
        try { localStorage.removeItem(journalKey); } catch (ignored) { /* nothing to clear */ }
        return;
      }
      for (const [path, value] of Object.entries(journal.files)) {
        const entry = journalEntry(value);
        if (!within(path) || !(entry.at > (state.known.get(path) ?? -Infinity))) continue;
        try {
          if (entry.contents === null) {
            if (state.fs.analyzePath(path).exists) state.fs.unlink(path);
          } else {
            state.fs.mkdirTree(parentOf(path));
            state.fs.writeFile(path, fromBase64(entry.contents));
          }
          state.dirty.set(path, ++state.generation);
        } catch (error) {
          warnOnce("journal " + path, "The file '" + path + "' of the journal cannot be put back (" + describe(error) + ")");
        }
      }
    }

    // Entries now in the store leave the journal; another tab's entries stay.
    function pruneJournal(written) {
      if (written.length === 0) return;
      try {
        const kept = localStorage.getItem(journalKey);
        if (!kept) return;
        const journal = readJournal();
        for (const { path, time } of written) {
          const entry = journal.files[path] === undefined ? null : journalEntry(journal.files[path]);
          if (entry && (time === null || entry.at <= time)) delete journal.files[path];
        }
        if (Object.keys(journal.files).length === 0) localStorage.removeItem(journalKey);
        else localStorage.setItem(journalKey, JSON.stringify(journal));
      } catch (error) {
        // the journal stays until a later write
      }
    }

    // ---- start ------------------------------------------------------------------------------------

    // Every finished write, rename or removal in the folder is carried to the store.
    function startWatching(FS) {
      const watch = (name, pathsOf) => {
        const original = FS[name];
        FS[name] = function (...args) {
          const result = original.apply(this, args);
          if (state.applying) return result;
          const paths = pathsOf(args).filter(within);
          if (paths.length > 0) {
            for (const path of paths) state.dirty.set(path, ++state.generation);
            changed();
          }
          return result;
        };
      };
      watch("close", (args) => (args[0] && args[0].flags & 3 ? [args[0].path] : []));  // written streams only
      watch("rename", (args) => [args[0], args[1]]);
      watch("unlink", (args) => [args[0]]);
    }

    // Runs before the game: the folder is filled from the store before the game reads its files.
    function mount(Module) {
      const FS = Module.FS;
      state.fs = FS;
      FS.mkdir(folder);
      FS.mount(FS.filesystems.MEMFS, {}, folder);
      Module.addRunDependency("tessarine-storage");
      const ready = () => {
        restoreJournal();
        startWatching(FS);
        Module.removeRunDependency("tessarine-storage");
        if (state.dirty.size > 0) changed();
      };
      load().then(() => {
        listenToOtherTabs();
        ready();
      }, (error) => {
        state.refused = true;
        if (state.db) state.db.close();
        state.db = null;
        if (journalUsable()) {
          warnOnce("storage", "The browser's storage cannot be used (" + describe(error) +
                              "): progress is kept in the page's local storage instead");
        } else {
          progressLost("The browser's storage cannot be used (" + describe(error) + ") and neither can its local storage");
        }
        ready();
      });
    }

    function journalUsable() {
      try {
        localStorage.setItem(journalKey + ".probe", "1");
        localStorage.removeItem(journalKey + ".probe");
        return true;
      } catch (error) {
        return false;
      }
    }

    // The page came back to the front: what other tabs saved meanwhile is loaded. Resolves when done,
    // or after a second at most, so that a slow store never keeps the game paused.
    function refresh() {
      const reading = takeTheirs(null).catch((error) => log("Warning: the stored files cannot be read again (" + describe(error) + ")"));
      return Promise.race([reading, new Promise((resolve) => setTimeout(resolve, 1000))]);
    }

    // Hidden or left: the journal keeps what the store may not have yet, or the player is told.
    function leaving() {
      if (!writeJournal() && state.refused) progressLost("Neither the browser's storage nor its local storage keeps the game's files");
    }

    return { mount, changed, settled, leaving, refresh };
  }

  return { create };
})();
