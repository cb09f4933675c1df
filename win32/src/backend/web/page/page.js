// The page around the program (channels.js): its settings from the page's address, the
// screen on the canvas, the pointer and keyboard, Web Audio, the event log, the registry file
// in the browser's storage, and the program's end.
"use strict";

const params = new URLSearchParams(location.search);
const stage = document.getElementById("stage");
const canvas = document.getElementById("screen");
const status = document.getElementById("status");
const logView = document.getElementById("log");

// The registry file lives in localStorage under this name, and at this path while it runs.
const kStoredRegistry = "channels/registry.reg";
const kHome = "/home/web";
const kRegistryPath = kHome + "/.config/channels/registry.reg";
// The share of the height a whole-number scale must fill to be chosen over a smooth one.
const kSharpHeightShare = 0.85;

function say(line) {
  status.textContent += line + "\n";
}

// --- The screen ---------------------------------------------------------------------------

const screenContext = canvas.getContext("2d");
let presented = false;

// Fits the canvas into the stage as the SDL build fits its screen: the largest whole-number
// scale when it fills enough of the height, else the largest smooth one; aspect kept, centred.
function fitCanvas() {
  const w = canvas.width, h = canvas.height;
  const ow = stage.clientWidth, oh = stage.clientHeight;
  const whole = Math.floor(Math.min(ow / w, oh / h));
  let sw, sh;
  const sharp = whole >= 1 && whole * h >= oh * kSharpHeightShare;
  if (sharp) {
    sw = whole * w;
    sh = whole * h;
  } else if (ow * h <= oh * w) {
    sw = ow;
    sh = Math.round(ow * h / w);
  } else {
    sw = Math.round(oh * w / h);
    sh = oh;
  }
  canvas.classList.toggle("sharp", sharp);
  canvas.style.width = sw + "px";
  canvas.style.height = sh + "px";
  canvas.style.left = Math.floor((ow - sw) / 2) + "px";
  canvas.style.top = Math.floor((oh - sh) / 2) + "px";
}
// The stage changes size with the window, in and out of full screen, and when a scroll bar
// comes or goes.
new ResizeObserver(fitCanvas).observe(stage);
fitCanvas();

function switchFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().catch((e) => say("full screen refused: " + e.message));
}
document.getElementById("fullscreen").addEventListener("click", switchFullScreen);

// The screen as R, G, B, A bytes (a view on the program's memory).
function present(rgba, width, height) {
  if (canvas.width !== width || canvas.height !== height || !presented) {
    canvas.width = width;
    canvas.height = height;
    presented = true;
    fitCanvas();
  }
  screenContext.putImageData(new ImageData(rgba, width, height), 0, 0);
}

// --- Input --------------------------------------------------------------------------------

const events = [];
const kMove = 1, kDown = 2, kUp = 3, kKeyDown = 4, kKeyUp = 5;

// The program waits for its next due time or the page's next input event, whichever comes
// first: it wakes at once for input (once the event's handler is done), and costs nothing
// while nothing happens.
let wakeProgram = null;

function heard(event) {
  events.push(event);
  if (wakeProgram) wakeProgram();
}

// Resolves after `ms` (never, when negative), or as soon as the page hears input.
function awaitInput(ms) {
  return new Promise((resolve) => {
    if (events.length > 0) {
      resolve();
      return;
    }
    const timer = ms >= 0 ? setTimeout(wake, ms) : undefined;
    function wake() {
      clearTimeout(timer);
      wakeProgram = null;
      resolve();
    }
    wakeProgram = wake;
  });
}

// The program's pixel under the pointer, the middle of the shown pixels mapped back.
function pixelAt(e) {
  const r = canvas.getBoundingClientRect();
  const clamp = (v, n) => Math.min(n - 1, Math.max(0, v));
  return [clamp(Math.floor((e.clientX - r.left) * canvas.width / r.width), canvas.width),
          clamp(Math.floor((e.clientY - r.top) * canvas.height / r.height), canvas.height)];
}

function pointer(kind) {
  return (e) => {
    const [x, y] = pixelAt(e);
    heard({kind, x, y, button: e.button, vk: 0, alt: false, character: 0});
    if (kind === kDown) {
      startSound();
      canvas.focus();
      e.preventDefault();
    }
  };
}
stage.addEventListener("mousemove", pointer(kMove));
stage.addEventListener("mousedown", pointer(kDown));
window.addEventListener("mouseup", pointer(kUp));
stage.addEventListener("contextmenu", (e) => e.preventDefault());

// The keys the program has virtual-key codes for, as the SDL build has them.
const kVirtualKeys = {
  Enter: 0x0d, NumpadEnter: 0x0d, Escape: 0x1b, Space: 0x20, Backspace: 0x08, Tab: 0x09,
  ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
  ShiftLeft: 0x10, ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11,
  AltLeft: 0x12, AltRight: 0x12,
};

// A key that types a Latin letter in the keyboard's layout is that letter's key (on an AZERTY
// keyboard the key that types "a" is A, and the one right of L is M, as on Windows); a letter
// key of a layout without Latin letters goes by its place on a US keyboard, as do other keys.
function virtualKey(code, key) {
  if (/^[a-zA-Z]$/.test(key)) return key.toUpperCase().charCodeAt(0);
  if (code in kVirtualKeys) return kVirtualKeys[code];
  let m = /^Key([A-Z])$/.exec(code) || /^Digit([0-9])$/.exec(code);
  if (m) return m[1].charCodeAt(0);
  m = /^F([0-9]{1,2})$/.exec(code);
  if (m && m[1] >= 1 && m[1] <= 12) return 0x70 + (m[1] - 1);
  return 0;
}

// What a key press types: one character (AltGr's and dead keys' compositions included);
// nothing for keys that type none, or with Ctrl alone.
function typed(e) {
  const altGr = e.getModifierState("AltGraph");
  if (e.ctrlKey && !altGr) return 0;
  const chars = [...e.key];
  if (chars.length === 1) return chars[0].codePointAt(0);
  return {Enter: 13, Escape: 27, Backspace: 8, Tab: 9}[e.key] || 0;
}

// Alt+Enter switches full screen, as in the SDL build; the program hears neither its press nor
// its release.
let returnSwallowed = false;
function switchesFullScreen(kind, e) {
  if (e.code !== "Enter" && e.code !== "NumpadEnter") return false;
  if (kind === kKeyUp) {
    const ours = returnSwallowed;
    returnSwallowed = false;
    return ours;
  }
  if (!e.altKey) return false;
  returnSwallowed = true;
  if (!e.repeat) switchFullScreen();
  return true;
}

function key(kind) {
  return (e) => {
    if (e.target.tagName === "BUTTON" && (e.key === "Enter" || e.key === " ")) return;
    if (kind === kKeyDown) startSound();
    if (switchesFullScreen(kind, e)) {
      e.preventDefault();
      return;
    }
    const altGr = e.getModifierState("AltGraph");
    heard({kind, x: 0, y: 0, button: 0, vk: virtualKey(e.code, e.key), alt: e.altKey && !altGr,
           character: kind === kKeyDown && !e.repeat ? typed(e) : 0});
    // The browser keeps its own shortcuts (Ctrl+R, Ctrl+W and the like).
    if (!e.ctrlKey && !e.metaKey) e.preventDefault();
  };
}
window.addEventListener("keydown", key(kKeyDown));
window.addEventListener("keyup", key(kKeyUp));

// --- Sound --------------------------------------------------------------------------------

// One AudioContext, resumed on the first click (the autoplay rule allows it then). Each
// device schedules its writes one after the other on the context's clock; what it has
// played is what the clock has passed of them. Until the context runs, a device plays
// silently on the page's clock, so that the program never waits on it; channels.samplesPlayed
// counts only the sample frames Web Audio itself played.
let audio = null;
function startSound() {
  if (!audio) audio = new AudioContext();
  if (audio.state !== "running") audio.resume();
}
function soundClock() {
  return audio && audio.state === "running" ? audio.currentTime : performance.now() / 1000;
}

const sounds = new Map();
let nextSound = 1;

function openSound(rate, channels, bits) {
  sounds.set(nextSound, {rate, channels, bits, chunks: [], end: 0, nodes: [], heard: 0});
  return nextSound++;
}

function writeSound(id, bytes) {
  const s = sounds.get(id);
  const frameBytes = s.channels * s.bits / 8;
  const frames = Math.floor(bytes.length / frameBytes);
  if (frames === 0) return;
  const now = soundClock();
  const start = Math.max(s.end, now);
  const heard = audio !== null && audio.state === "running";
  s.chunks.push({start, frames, heard});
  s.end = start + frames / s.rate;
  if (!heard) return;
  const buffer = audio.createBuffer(s.channels, frames, s.rate);
  for (let c = 0; c < s.channels; ++c) {
    const out = buffer.getChannelData(c);
    for (let i = 0; i < frames; ++i) {
      const at = i * frameBytes + c * s.bits / 8;
      out[i] = s.bits === 8 ? (bytes[at] - 128) / 128
                            : ((bytes[at] | (bytes[at + 1] << 8)) << 16 >> 16) / 32768;
    }
  }
  const node = audio.createBufferSource();
  node.buffer = buffer;
  node.connect(audio.destination);
  node.start(start);
  s.nodes.push(node);
  node.onended = () => s.nodes.splice(s.nodes.indexOf(node), 1);
}

function soundPlayed(id) {
  const s = sounds.get(id);
  const now = soundClock();
  let played = 0;
  let heard = 0;
  for (const c of s.chunks) {
    const n = Math.min(c.frames, Math.max(0, Math.floor((now - c.start) * s.rate)));
    played += n;
    if (c.heard) heard += n;
  }
  if (heard > s.heard) window.channels.samplesPlayed += heard - s.heard;
  s.heard = heard;
  return played;
}

function resetSound(id) {
  soundPlayed(id);  // counts what was heard before the rest is dropped
  const s = sounds.get(id);
  for (const node of s.nodes) node.stop();
  sounds.set(id, {rate: s.rate, channels: s.channels, bits: s.bits, chunks: [], end: 0, nodes: [],
                  heard: 0});
}

function closeSound(id) {
  resetSound(id);
  sounds.delete(id);
}

// --- Text for message boxes ---------------------------------------------------------------

const textCanvas = document.createElement("canvas");
function textContext(bold) {
  const context = textCanvas.getContext("2d");
  context.font = (bold ? "bold " : "") + "11px 'DejaVu Sans', sans-serif";
  context.textBaseline = "alphabetic";
  return context;
}

// --- The registry file in the browser's storage -------------------------------------------

// The file's bytes are kept as text, one character a byte.
const bytesToText = (bytes) => Array.from(bytes, (b) => String.fromCharCode(b)).join("");
const textToBytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));

let savedRegistry = localStorage.getItem(kStoredRegistry);

// Keeps the registry file's text in the browser; it is used for this visit even when the
// browser cannot keep it (too large for its storage), which is said.
function keepRegistry(text, name) {
  savedRegistry = text;
  try {
    localStorage.setItem(kStoredRegistry, text);
  } catch (e) {
    say(name + " is used for this visit only: the browser keeps no file this large (" +
        e.message + ")");
  }
}

function saveRegistry() {
  if (!Module.FS || !Module.FS.analyzePath(kRegistryPath).exists) return;
  const text = bytesToText(Module.FS.readFile(kRegistryPath, {encoding: "binary"}));
  if (text !== savedRegistry) keepRegistry(text, "The registry file");
}
setInterval(saveRegistry, 1000);
window.addEventListener("pagehide", saveRegistry);

// --- A disc image of the user's own ------------------------------------------------------

// An image is read where it lies, a chunk at a time as the program reads it: a synchronous
// ranged request on the file's blob: URL, which the browser answers from the file itself.
// The chunks read last are kept, so that a movie streams without asking twice; a 700 MB image
// takes no more of the page's memory than they do.
const kChunkBytes = 1 << 20;
const kChunksKept = 32;
const kEIO = 29;  // emscripten's errno for an input/output error

function lazyFile(FS, folder, file) {
  const url = URL.createObjectURL(file);
  const chunks = new Map();  // chunk number -> bytes, the one used last at the end
  function chunk(n) {
    let data = chunks.get(n);
    if (data) {
      chunks.delete(n);
    } else {
      const from = n * kChunkBytes, to = Math.min(file.size, from + kChunkBytes) - 1;
      const xhr = new XMLHttpRequest();
      xhr.open("GET", url, false);
      xhr.setRequestHeader("Range", `bytes=${from}-${to}`);
      xhr.overrideMimeType("text/plain; charset=x-user-defined");
      xhr.send(null);
      const text = xhr.responseText;
      if (xhr.status !== 206 || text.length !== to + 1 - from) throw new FS.ErrnoError(kEIO);
      data = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) data[i] = text.charCodeAt(i) & 255;
      if (chunks.size >= kChunksKept) chunks.delete(chunks.keys().next().value);
    }
    chunks.set(n, data);
    return data;
  }
  const node = FS.createFile(folder, file.name, {}, true, false);
  Object.defineProperty(node, "usedBytes", {get: () => file.size});
  node.stream_ops = Object.assign({}, node.stream_ops, {
    read: (stream, buffer, offset, length, position) => {
      let done = 0;
      while (done < length && position + done < file.size) {
        const at = position + done;
        const data = chunk(Math.floor(at / kChunkBytes));
        const into = at % kChunkBytes;
        const n = Math.min(length - done, data.length - into);
        buffer.set(data.subarray(into, into + n), offset + done);
        done += n;
      }
      return done;
    },
  });
}

// The file the drive is: the sheet or descriptor that names the others, else the image.
function discEntry(files) {
  const named = files.find((f) => /\.(cue|ccd|mds)$/i.test(f.name));
  return (named || files[0]).name;
}

// --- Choosing the disc and the settings ----------------------------------------------------

// Without settings of one's own, those of the demo disc are used: the game's usual ones.
const kDemoRegistry = "/demo/registry.reg";

function describeSettings() {
  document.getElementById("settings-state").textContent = savedRegistry !== null
      ? "Settings: your own, kept in this browser."
      : "Settings: none of your own yet; the demo disc's are used.";
}

// A regedit export chosen on the page becomes the registry file, kept in the browser.
async function loadSettings(file) {
  keepRegistry(bytesToText(new Uint8Array(await file.arrayBuffer())), file.name);
  describeSettings();
}

// Each disc chosen gets a folder of its own, and the drive is a link to the one in it.
const kDrive = "/disc/drive";
let discsChosen = 0;

function placeImage(FS, files) {
  const folder = "/disc/" + ++discsChosen;
  FS.mkdirTree(folder);
  for (const f of files) lazyFile(FS, folder, f);
  return folder + "/" + discEntry(files);
}

function placeFolder(FS, files) {
  const folder = "/disc/" + ++discsChosen;
  for (const f of files) {
    const path = folder + "/" + f.webkitRelativePath;
    const parent = path.slice(0, path.lastIndexOf("/"));
    FS.mkdirTree(parent);
    lazyFile(FS, parent, f);
  }
  return folder + "/" + files[0].webkitRelativePath.split("/")[0];
}

// The page waits for the user to choose a disc: the demo disc (the page again, with
// disc=demo), an image's files, or a folder. Whatever letter the settings name for the disc
// then leads to it. While the program runs, "Change disc" offers the image and the folder
// again: the disc chosen then is in the drive from the program's next look at it (the
// "insert the disc" prompt's OK, or the next channel).
function offerDiscs(FS, ENV) {
  const form = document.getElementById("start");
  const change = document.getElementById("change-disc");
  form.hidden = false;
  describeSettings();
  Module.addRunDependency("disc");
  let settingsLoaded = Promise.resolve();
  let insert = async (disc) => {
    form.hidden = true;
    await settingsLoaded;
    if (savedRegistry !== null) {
      FS.writeFile(kRegistryPath, textToBytes(savedRegistry));
    } else {
      ENV.CHANNELS_REGISTRY = kDemoRegistry;
    }
    FS.symlink(disc, kDrive);
    ENV.CHANNELS_DISC = kDrive;
    form.classList.add("running");
    change.hidden = false;
    insert = (next) => {
      form.hidden = true;
      FS.unlink(kDrive);
      FS.symlink(next, kDrive);
    };
    Module.removeRunDependency("disc");
  };
  change.addEventListener("click", () => {
    form.hidden = !form.hidden;
  });
  document.getElementById("demo").addEventListener("click", () => {
    const next = new URLSearchParams(params);
    next.set("disc", "demo");
    location.search = next.toString();
  });
  document.getElementById("settings-file").addEventListener("change", (e) => {
    if (e.target.files.length > 0) settingsLoaded = loadSettings(e.target.files[0]);
  });
  document.getElementById("disc-files").addEventListener("change", (e) => {
    const files = Array.from(e.target.files);
    e.target.value = "";  // the same files may be chosen again later
    if (files.length > 0) insert(placeImage(FS, files));
  });
  document.getElementById("disc-folder").addEventListener("change", (e) => {
    const files = Array.from(e.target.files);
    e.target.value = "";
    if (files.length === 0) {
      say("That folder holds no files.");
      return;
    }
    insert(placeFolder(FS, files));
  });
  FS.mkdir("/disc");
}

// --- The program --------------------------------------------------------------------------

window.channels = {
  samplesPlayed: 0,
  present, awaitInput, openSound, writeSound, soundPlayed, resetSound, closeSound,
  takeEvent: () => events.shift(),
};

// Each line is a text node of its own: the browser lays out what is new, not the whole log.
function logDevice(FS) {
  const decoder = new TextDecoder();
  let line = [];
  FS.createDevice("/dev", "channels-log", null, (byte) => {
    if (byte === 10) {
      logView.append(decoder.decode(new Uint8Array(line)) + "\n");
      line = [];
    } else {
      line.push(byte);
    }
  });
}

async function fetchInto(FS, url, path) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
  FS.writeFile(path, new Uint8Array(await response.arrayBuffer()));
}

// The program starts once these files of the page's are in place.
function fetchFirst(FS, files) {
  const name = "fetch " + files.map(([url]) => url).join(" ");
  Module.addRunDependency(name);
  Promise.all(files.map(([url, path]) => fetchInto(FS, url, path)))
      .then(() => Module.removeRunDependency(name),
            (e) => say("cannot load the page's own files: " + e.message));
}

// The settings, as the environment gives them on Linux.
function settle() {
  const FS = Module.FS, ENV = Module.ENV;
  FS.mkdirTree(kHome + "/.config/channels");
  ENV.HOME = kHome;
  const screen = params.get("screen");
  if (screen) ENV.CHANNELS_SCREEN = screen;
  const clock = params.get("clock");
  if (clock) ENV.CHANNELS_CLOCK = clock;
  const winver = params.get("winver");
  if (winver) ENV.CHANNELS_WINVER = winver;
  if (params.get("log") === "1") {
    logDevice(FS);
    ENV.CHANNELS_LOG = "/dev/channels-log";
  }
  const script = params.get("script");
  if (script !== null) {
    FS.writeFile("/script.txt", script.split(";").map((l) => l.trim()).join("\n") + "\n");
    ENV.CHANNELS_SCRIPT = "/script.txt";
  }
  const disc = params.get("disc");
  FS.mkdir("/demo");
  if (disc === "demo") {
    // The demo's own registry, whose GOODIES is on E:, its disc.
    ENV.CHANNELS_REGISTRY = kDemoRegistry;
    ENV.CHANNELS_DRIVES = "E:=/demo/disc.iso";
    fetchFirst(FS, [["demo.iso", "/demo/disc.iso"], ["demo.reg", kDemoRegistry]]);
  } else {
    if (disc !== null) say("unknown disc \"" + disc + "\" (expected demo)");
    if (savedRegistry === null) fetchFirst(FS, [["demo.reg", kDemoRegistry]]);
    offerDiscs(FS, ENV);
  }
}

var Module = {
  canvas,
  channels: window.channels,
  channelsTextContext: textContext,
  preRun: [settle],
  print: (text) => console.log(text),
  printErr: (text) => {
    console.warn(text);
    say(text);
  },
  onExit: (code) => {
    saveRegistry();
    say("the program has ended (exit code " + code + ")");
    document.body.dataset.exit = String(code);
  },
  onAbort: (what) => say("the program has failed: " + what),
};
