// Sound through Web Audio: the game's sounds fetched in the first format the engine plays, decoded
// ahead, and played on a small number of voices, as the mixer on the desktop does.

// The site has every sound as Opus and as MP3 (the game names the packaged ".wav"): the first format
// the engine says it plays is fetched, and the next one when that cannot be decoded after all.
const soundFormats = [{ extension: ".opus", type: 'audio/ogg; codecs="opus"' }, { extension: ".mp3", type: "audio/mpeg" }];
function soundFormatsInOrder() {
  const probe = typeof Audio === "function" ? new Audio() : null;
  const says = (format) => (probe && probe.canPlayType ? probe.canPlayType(format.type) : "maybe");
  return soundFormats.filter((format) => says(format) !== "").concat(soundFormats.filter((format) => says(format) === ""));
}

// The sound's doors for the game (bridge), and startAudio, which every first touch or key calls: only
// then do browsers let a page start its audio.
export function createAudio({ testMode, test, log, warnOnce }) {
  const audio = { context: null, decoder: null, refused: false, voices: 8, sounds: [], playing: [] };
  if (testMode) test.audioState = () => (audio.context ? audio.context.state : "none");

  // A running context mixes silence on the audio thread, in the browser's audio service as well, for as
  // long as the page is open: a second after the last sound it rests (as the desktop closes its device),
  // and the next touch or sound wakes it.
  const quietBeforeRest = 1000;  // milliseconds
  let restTimer = 0;
  function restWhenQuiet() {
    clearTimeout(restTimer);
    restTimer = 0;
    if (!audio.context || audio.playing.length > 0) return;
    restTimer = setTimeout(() => {
      restTimer = 0;
      if (audio.playing.length === 0 && audio.context.state === "running") audio.context.suspend().catch(() => {});
    }, quietBeforeRest);
  }
  function wakeAudio() {
    clearTimeout(restTimer);
    restTimer = 0;
    if (audio.context.state === "suspended") audio.context.resume().catch(() => {});
  }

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
    if (!audio.context) return;
    wakeAudio();
    restWhenQuiet();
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

  const bridge = {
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
      // A resting context plays what it was given as soon as it is resumed.
      if (!entry || !entry.buffer || !audio.context || audio.context.state === "closed") return;
      if (audio.playing.length >= audio.voices) return;
      wakeAudio();
      const source = audio.context.createBufferSource();
      source.buffer = entry.buffer;
      source.connect(audio.context.destination);
      source.onended = () => {
        const index = audio.playing.indexOf(source);
        if (index >= 0) audio.playing.splice(index, 1);
        restWhenQuiet();
      };
      audio.playing.push(source);
      source.start();
      if (testMode) test.sounds.push(entry.name);
    },
  };

  return { bridge, startAudio };
}
