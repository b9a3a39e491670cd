// make web-test: the page played in headless Chromium, driven through its remote-debugging
// protocol over a pipe (plain node, no package). Serves the page on 127.0.0.1, then:
//   home shows (the game's log lines reach the console), a tap on play reaches the map, a tap
//   on station 2's sign opens the memory cards, each screenshot is not blank, and a reload keeps
//   the stored progress. Any uncaught error or console error fails the run.
// With --bench it instead prints start to first frame and frames per second on the map, beside
// the desktop player's headless figures (--bench-dir: the desktop build's bench folder).
//
// usage: node web_test.mjs --page DIR --out DIR [--window WxH] [--bench [--bench-dir DIR]]
//                          [--chromium PATH]

import { spawn, spawnSync, execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const pageDir = path.resolve(option("--page", "build-web/page"));
const outDir = path.resolve(option("--out", "build-web/test"));
const bench = args.includes("--bench");
const benchDir = option("--bench-dir", "");
fs.mkdirSync(outDir, { recursive: true });

// The tablet class: a 4:3 window (or a wider one, --window WxH) shows the iPad values, 768x1024
// design points.
const [windowWidth, windowHeight] = option("--window", "768x1024").split("x").map(Number);
const WINDOW = { width: windowWidth, height: windowHeight };
const DESIGN = { width: 768, height: 1024 };
const PLAY_BUTTON = { x: 384, y: 150 };
const STATION2_SIGN = { x: 237, y: 280 };
const MORE_GAMES_BUTTON = { x: 698, y: 70 };
const MORE_GAMES_FREE = { x: 578, y: 814 };  // the first app's button on the more-games page
const STEP_LIMIT_MS = 60000;

// The grown-ups' gate: its question in the log, e.g. "grown-ups gate: Tap the answer: five times
// four (20 23 27 28 30 31)", and its six answer buttons (in that order, three to a row) on a
// 540x440 card in the middle of the canvas.
const GATE_QUESTION = /^grown-ups gate: Tap the answer: (\w+) times (\w+) \(([\d ]+)\)/;
const NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight",
                      "nine", "ten"];
function gateAnswerIndex(m) {
  if (!m) return -1;
  const product = NUMBER_WORDS.indexOf(m[1]) * NUMBER_WORDS.indexOf(m[2]);
  return m[3].split(" ").map(Number).indexOf(product);
}
function gateButton(index) {
  const card = { x: DESIGN.width / 2 - 270, y: DESIGN.height / 2 - 220 };
  return { x: card.x + [110, 270, 430][index % 3], y: card.y + [198, 78][Math.floor(index / 3)] };
}

const log = (text) => console.log(`web-test: ${text}`);
let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) {
    passed++;
    log(`ok   ${what}`);
  } else {
    failed++;
    log(`FAIL ${what}`);
  }
  return ok;
}

// ---- the page on a loopback server of our own
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };
// Beside the page, a more-games feed whose icon is the home screenshot and whose game's address
// is on this server too (a test sends nothing beyond loopback).
function serveFeed(name, res, origin) {
  if (name === "/test-feed/feed.json") {
    const icon = `${origin}/test-feed/icon.png`;
    res.writeHead(200, { "Content-Type": "application/json" });
    res.end(JSON.stringify({ apps: [{ name: "Test Game", icon, url: `${origin}/test-feed/game.html` }] }));
    return true;
  }
  if (name === "/test-feed/game.html") {
    res.writeHead(200, { "Content-Type": "text/html" });
    res.end("<!doctype html><title>Test Game</title><link rel='icon' href='data:,'>");
    return true;
  }
  if (name === "/test-feed/icon.png" && fs.existsSync(path.join(outDir, "home.png"))) {
    res.writeHead(200, { "Content-Type": "image/png" });
    fs.createReadStream(path.join(outDir, "home.png")).pipe(res);
    return true;
  }
  return false;
}

function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    if (serveFeed(name, res, `http://${req.headers.host}`)) return;
    const file = path.join(dir, name === "/" ? "index.html" : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                         "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// ---- Chromium and its protocol on file descriptors 3 (to it) and 4 (from it)
function findChromium() {
  const given = option("--chromium", process.env.CHROMIUM || "");
  if (given) return given;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  throw new Error("no chromium on PATH (apt-get install chromium, or --chromium PATH)");
}

class Browser {
  constructor() {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), "safari-web-test-"));
    const flags = [
      "--headless", "--remote-debugging-pipe", `--user-data-dir=${this.profile}`,
      "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--disable-quic", "--mute-audio",
      "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
      `--window-size=${WINDOW.width},${WINDOW.height}`, "about:blank",
    ];
    // Chromium refuses to start as root with its sandbox on; users are not root.
    if (process.getuid?.() === 0) flags.unshift("--no-sandbox");
    const stderr = fs.openSync(path.join(outDir, "chromium.log"), "w");
    this.proc = spawn(findChromium(), flags, { stdio: ["ignore", stderr, stderr, "pipe", "pipe"] });
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.proc.stdio[4].on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString("utf8"));
        buffer = buffer.subarray(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((resolve) => this.proc.on("exit", resolve));
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiter) return;
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.proc.stdio[3].write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  async close() {
    this.send("Browser.close").catch(() => {});
    const timer = setTimeout(() => this.proc.kill("SIGKILL"), 5000);
    await this.exited;
    clearTimeout(timer);
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// One tab and what its console said.
class Page {
  static async open(browser) {
    const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(browser, sessionId);
    browser.listeners.push((m) => m.sessionId === sessionId && page.event(m));
    for (const domain of ["Runtime", "Log", "Page"]) await page.send(`${domain}.enable`);
    await page.send("Emulation.setDeviceMetricsOverride",
                    { ...WINDOW, deviceScaleFactor: 1, mobile: false });
    return page;
  }

  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.lines = [];
    this.history = [];  // the lines of the earlier loads
    this.errors = [];
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  event({ method, params }) {
    if (method === "Runtime.consoleAPICalled") {
      const text = params.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(" ");
      this.lines.push(text);
      if (params.type === "error" || params.type === "assert") this.errors.push(`console: ${text}`);
    } else if (method === "Runtime.exceptionThrown") {
      const d = params.exceptionDetails;
      this.errors.push(`uncaught: ${d.exception?.description || d.text}`);
    } else if (method === "Log.entryAdded" && params.entry.level === "error") {
      this.errors.push(`browser: ${params.entry.text} ${params.entry.url || ""}`);
    }
  }

  // The first console line from `from` on that matches; throws after the time limit.
  async waitForLine(pattern, from = 0, limit = STEP_LIMIT_MS) {
    const start = Date.now();
    for (;;) {
      for (let i = from; i < this.lines.length; i++) {
        const m = pattern.exec(this.lines[i]);
        if (m) return m;
      }
      if (this.errors.length) throw new Error(`waiting for ${pattern}: ${this.errors[0]}`);
      if (Date.now() - start > limit) throw new Error(`no console line ${pattern} in ${limit} ms`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate",
        { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  async load(url) {
    this.history.push(`---- ${url}`, ...this.lines);
    this.lines = [];
    await this.send("Page.navigate", { url });
  }

  // A tap at a design point (y up) of the game's canvas, with the mouse or a finger.
  async tap(point, finger = false) {
    const r = await this.evaluate(
        "(() => { const b = document.getElementById('canvas').getBoundingClientRect();" +
        " return [b.left, b.top, b.width, b.height]; })()");
    const x = r[0] + (point.x / DESIGN.width) * r[2];
    const y = r[1] + (1 - point.y / DESIGN.height) * r[3];
    if (finger) {
      await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
      await this.pause(80);
      await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      return;
    }
    const base = { x, y, button: "left", clickCount: 1 };
    await this.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
    await this.send("Input.dispatchMouseEvent", { type: "mousePressed", ...base });
    await this.pause(80);
    await this.send("Input.dispatchMouseEvent", { type: "mouseReleased", ...base });
  }

  // Taps until the console says `pattern` (a child taps again when nothing happens: the
  // buttons take touches only once they have come in).
  async tapUntil(point, pattern, finger = false, tries = 8) {
    const from = this.lines.length;
    for (let i = 0; i < tries; i++) {
      await this.tap(point, finger);
      try {
        const found = await this.waitForLine(pattern, from, 4000);
        if (i > 0) log(`     (taken at the ${i + 1}th tap)`);
        return found;
      } catch (error) {
        if (this.errors.length) throw error;
      }
    }
    throw new Error(`no console line ${pattern} after ${tries} taps`);
  }

  async screenshot(name) {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    const file = path.join(outDir, `${name}.png`);
    fs.writeFileSync(file, Buffer.from(data, "base64"));
    return file;
  }

  pause(ms) {
    return new Promise((r) => setTimeout(r, ms));
  }

  // The store file as the browser's IndexedDB holds it (emscripten's IDBFS database of "/store").
  storedInBrowser() {
    return this.evaluate(`new Promise((done) => {
      const open = indexedDB.open("/store");
      open.onerror = () => done(null);
      open.onsuccess = () => {
        try {
          const get = open.result.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA")
              .get("/store/keyvalues.json");
          get.onsuccess = () => done(get.result ? JSON.parse(new TextDecoder()
              .decode(get.result.contents)) : null);
          get.onerror = () => done(null);
        } catch (e) { done(null); }
      };
    })`);
  }

  storeFile() {
    return this.evaluate(
        "(() => { try { return JSON.parse(Module.FS.readFile('/store/keyvalues.json'," +
        " { encoding: 'utf8' })); } catch (e) { return null; } })()");
  }
}

// A picture that shows something: many colours, no colour covering nearly all of it. Also
// different from `other` when given.
function pictureReport(file, other) {
  const code = `
import sys
from PIL import Image, ImageChops
a = Image.open(sys.argv[1]).convert("RGB")
small = a.resize((96, 128))
colours = small.getcolors(96 * 128)
top = max(c for c, _ in colours) / (96 * 128)
diff = 1.0
if len(sys.argv) > 2:
    b = Image.open(sys.argv[2]).convert("RGB").resize(a.size)
    d = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > 24 else 0)
    diff = d.histogram()[255] / (a.size[0] * a.size[1])
print(len(colours), top, diff)
`;
  const python = fs.existsSync("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const out = execFileSync(python, ["-c", code, file, ...(other ? [other] : [])], { encoding: "utf8" });
  const [colours, top, diff] = out.trim().split(" ").map(Number);
  return { colours, top, diff };
}

function checkPicture(file, what, other) {
  const r = pictureReport(file, other);
  const shows = r.colours >= 64 && r.top < 0.9;
  check(shows, `${what}: screenshot ${path.basename(file)} is not blank` +
               ` (${r.colours} colours, largest ${(100 * r.top).toFixed(0)}%)`);
  if (other) {
    check(r.diff > 0.05, `${what}: differs from ${path.basename(other)}` +
                         ` (${(100 * r.diff).toFixed(0)}% of the pixels)`);
  }
}

// ---- the test
async function playThrough(page, url) {
  await page.load(url);
  await page.waitForLine(/^safari: desktop platform, frame 1536x2048/);
  await page.waitForLine(/^shell: scene HomeLayer/);
  check(true, "home shows: the game's log lines reach the console");
  check(page.lines.some((line) => line === "safari: no ads"),
        "the page plays as a family's release does, with no advertising");
  await page.pause(2000);  // the title and buttons come in
  const home = await page.screenshot("home");
  checkPicture(home, "home");

  // A child who finished station 1: its step is stored, and the page is loaded again.
  await page.evaluate("new Promise((done) => { Module.FS.writeFile('/store/keyvalues.json'," +
                      " '{\"STEP_INDEX\": 1}\\n'); Module.FS.syncfs(false, done); })");
  await page.load(url);
  await page.waitForLine(/^shell: scene HomeLayer/);
  await page.waitForLine(/^page: all the game's data is in/);
  await page.pause(2000);  // the play button rises into its place
  await page.tapUntil(PLAY_BUTTON, /^shell: scene Loading/);
  await page.waitForLine(/^shell: scene JourneyMap/);
  await page.waitForLine(/^round from : 1 -> 2/);
  check(true, "a tap on play reaches the map, which goes on from the stored station");
  // The car drives to station 2; the game stores where it stopped.
  const start = Date.now();
  let stored = null;
  while (Date.now() - start < STEP_LIMIT_MS && !(stored && stored.CAR_POSTITION === 2)) {
    await page.pause(250);
    stored = await page.storeFile();
  }
  check(stored && stored.CAR_POSTITION === 2, `the drive is stored: ${JSON.stringify(stored)}`);
  // The store's flush reaches IndexedDB by itself, without waiting for the page to be left.
  let inBrowser = null;
  while (Date.now() - start < STEP_LIMIT_MS && !(inBrowser && inBrowser.CAR_POSTITION === 2)) {
    await page.pause(100);
    inBrowser = await page.storedInBrowser();
  }
  check(inBrowser && inBrowser.CAR_POSTITION === 2,
        `the flush reaches the browser's IndexedDB: ${JSON.stringify(inBrowser)}`);
  await page.pause(1000);
  const map = await page.screenshot("map");
  checkPicture(map, "map", home);

  const before = page.lines.length;
  await page.tapUntil(STATION2_SIGN, /^shell: scene Loading/, true);
  await page.waitForLine(/^shell: scene MemoryCardLayer/, before);
  check(true, "a finger's tap on station 2's sign opens the memory cards");
  await page.pause(2000);
  const cards = await page.screenshot("memory-cards");
  checkPicture(cards, "memory cards", map);

  // What the game stored comes back from the browser's storage after a reload.
  await page.load(url);
  await page.waitForLine(/^shell: scene HomeLayer/);
  const kept = await page.storeFile();
  check(kept && kept.STEP_INDEX === 1 && kept.CAR_POSTITION === 2,
        `a reload keeps the stored progress: ${JSON.stringify(kept)}`);

  // The more-games feed comes through the browser's fetch, its icon saved in the store folder.
  await page.load(`${url}?more-games=${encodeURIComponent(url + "test-feed/feed.json")}`);
  await page.waitForLine(/^check More Games data ready -- true/);
  check(true, "the more-games feed and its icon arrive through the browser's fetch");
  // Its page's button opens the game's address in a new tab.
  const tabs = new Map();  // target id -> its address
  page.browser.listeners.push((m) => {
    const info = m.params && m.params.targetInfo;
    if ((m.method === "Target.targetCreated" || m.method === "Target.targetInfoChanged") &&
        info.type === "page") {
      tabs.set(info.targetId, info.url);
    }
  });
  const linkTab = () => [...tabs].find(([, u]) => u === `${url}test-feed/game.html`);
  await page.browser.send("Target.setDiscoverTargets", { discover: true });
  await page.waitForLine(/^page: all the game's data is in/);
  await page.pause(2000);  // home's buttons come in
  await page.tap(MORE_GAMES_BUTTON);
  await page.pause(2000);  // the more-games page slides in
  // The link waits behind the grown-ups' gate: a reader works out the product it asks for.
  const asked = await page.tapUntil(MORE_GAMES_FREE, GATE_QUESTION);
  const answerAt = gateAnswerIndex(asked);
  check(answerAt >= 0, `the grown-ups' gate asks first: ${asked && asked[0]}`);
  const from = page.lines.length;
  await page.tap(gateButton(answerAt));
  await page.waitForLine(/^openURL: http:\/\/127\.0\.0\.1:\d+\/test-feed\/game\.html/, from);
  const opened = Date.now();
  while (!linkTab() && Date.now() - opened < 5000) await page.pause(100);
  const tab = linkTab();
  check(tab !== undefined, `a game's link opens in a new tab (${[...tabs.values()].join(", ")})`);
  if (tab) await page.browser.send("Target.closeTarget", { targetId: tab[0] });
  await page.send("Page.bringToFront");

  // A phone's tall window gets the phone values, the frame across the window's width.
  await page.send("Emulation.setDeviceMetricsOverride",
                  { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
  await page.load(url);
  await page.waitForLine(/^safari: desktop platform, frame 640x1136/);
  await page.waitForLine(/^shell: scene HomeLayer/);
  const box = await page.evaluate("(() => { const b = document.getElementById('canvas')" +
                                  ".getBoundingClientRect(); return [b.width, b.height]; })()");
  check(box[0] === 390 && Math.abs(box[1] - (390 * 1136) / 640) < 1.5,
        `a tall window shows the phone frame across its width (${box[0]}x${box[1]})`);
  await page.send("Emulation.setDeviceMetricsOverride",
                  { ...WINDOW, deviceScaleFactor: 1, mobile: false });
}

// Frames the page draws per second over `ms`, counted by the browser's frame callbacks.
function pageFramesPerSecond(page, ms) {
  return page.evaluate(`new Promise((done) => { let n = 0; const t0 = performance.now();
    const tick = () => { n++; if (performance.now() - t0 < ${ms}) requestAnimationFrame(tick);
      else done(n * 1000 / (performance.now() - t0)); }; requestAnimationFrame(tick); })`);
}

// The desktop player's headless figures from its own benchmarks (make bench): process start to
// the first frame, and one update and draw of the map, on the tablet frame.
function desktopFigures() {
  if (!benchDir) return null;
  const measure = (program, filter) => {
    const out = execFileSync(path.join(benchDir, program),
                             [`--benchmark_filter=${filter}`, "--benchmark_format=json"],
                             { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    const b = JSON.parse(out).benchmarks[0];
    return b.time_unit === "ms" ? b.real_time : b.real_time / 1e6;
  };
  return { firstFrameMs: measure("bench_startup", "StartToFirstFrame/headless/tablet"),
           mapFps: 1000 / measure("bench_scene_frame", "BM_SceneFrame/map/tablet") };
}

async function benchmark(page, url) {
  // On a line of 8 Mbit/s (this server sends the files uncompressed): home shows once its own
  // data is in, before the rest.
  await page.send("Network.enable");
  await page.send("Network.emulateNetworkConditions",
                  { offline: false, latency: 40, downloadThroughput: 1e6, uploadThroughput: 1e6 });
  await page.load(url);
  const slowFirst = await page.waitForLine(/^shell: first frame at (\d+) ms/, 0, 120000);
  const slowAll = Date.now();
  await page.waitForLine(/^page: all the game's data is in/, 0, 120000);
  const restAfter = Date.now() - slowAll;
  await page.send("Network.emulateNetworkConditions",
                  { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.load(url);
  const first = await page.waitForLine(/^shell: first frame at (\d+) ms/);
  await page.waitForLine(/^shell: scene HomeLayer/);
  await page.evaluate("new Promise((done) => { Module.FS.writeFile('/store/keyvalues.json'," +
                      " '{\"STEP_INDEX\": 1, \"CAR_POSTITION\": 2}\\n'); Module.FS.syncfs(false, done); })");
  await page.load(url);
  await page.waitForLine(/^shell: scene HomeLayer/);
  await page.waitForLine(/^page: all the game's data is in/);
  await page.pause(2000);  // the play button rises into its place
  await page.tapUntil(PLAY_BUTTON, /^shell: scene Loading/);
  await page.waitForLine(/^shell: scene JourneyMap/);
  await page.pause(3000);
  const fps = await pageFramesPerSecond(page, 5000);
  const desktop = desktopFigures();
  const row = (what, web, native) =>
    console.log(`${what.padEnd(34)}${web.padStart(12)}${(native ?? "-").padStart(18)}`);
  console.log(`${"".padEnd(34)}${"page".padStart(12)}${"desktop headless".padStart(18)}`);
  row("start to first frame (ms)", first[1], desktop && desktop.firstFrameMs.toFixed(0));
  row("  on an 8 Mbit/s line (ms)", slowFirst[1]);
  row("  the rest of the data after (ms)", String(restAfter));
  row("frames per second on the map", fps.toFixed(1), desktop && desktop.mapFps.toFixed(0));
}

async function main() {
  for (const f of ["index.html", "safari.js", "safari.wasm", "tablet-home.data", "tablet.data"]) {
    if (!fs.existsSync(path.join(pageDir, f))) throw new Error(`no ${f} in ${pageDir} (make web)`);
  }
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = new Browser();
  let page = null;
  try {
    page = await Page.open(browser);
    if (bench) await benchmark(page, url);
    else await playThrough(page, url);
    check(page.errors.length === 0, `no uncaught error in the console${page.errors.length ? ": " + page.errors.join("; ") : ""}`);
    // Every file the game asked for was in the data it had then (home's package or the rest).
    const missing = [...page.history, ...page.lines].filter((l) =>
        /not found|cannot find|cannot read file/.test(l));
    check(missing.length === 0, `no file missing from the page's data${missing.length ? ": " + missing.slice(0, 5).join("; ") : ""}`);
  } catch (error) {
    check(false, error.message);
  } finally {
    // Everything the page said, for a failure's post-mortem.
    if (page) {
      fs.writeFileSync(path.join(outDir, "console.txt"),
                       [...page.history, "---- last load", ...page.lines].join("\n") + "\n");
    }
    await browser.close();
    server.close();
  }
  if (!bench || failed > 0) console.log(`web-test: ${passed} passed, ${failed} failed`);
  process.exit(failed > 0 ? 1 : 0);
}

main();
