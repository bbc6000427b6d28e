// The browser build in a real headless Chromium: the page loads and draws the menu, the match
// flow plays through real mouse and touch input, the pictures are the game's screens, and the
// store survives a reload.
//   GLAM_SITE      the folder scripts/web.sh wrote (required)
//   GLAM_DESKTOP   the desktop game binary; when given, the menu is compared with its picture
//   GLAM_FIGURES   a file to write the measured figures to
//   GLAM_ASSETS    the repository's assets/ folder: art the page misses that is not there either
//                  is the game's own gap, not the page's, and is only reported
//   CHROMIUM       the browser (default: Debian's /usr/bin/chromium)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

const site = process.env.GLAM_SITE;
const desktop = process.env.GLAM_DESKTOP;
const figuresFile = process.env.GLAM_FIGURES;
const assetsDir = process.env.GLAM_ASSETS;
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'glam-web-'));

const DESIGN_W = 1080;
const DESIGN_H = 1920;
const BAR = [0x1a, 0x0f, 0x1f];

let server;
let url;
let browser;
const figures = {};
const gaps = new Set(); // art the game asks for that the repository does not have yet

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml'
};

before(async () => {
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')), `no page in GLAM_SITE (${site}): run scripts/web.sh`);
  assert.ok(fs.existsSync(browserPath), `no browser at ${browserPath}: scripts/install-deps.sh browser installs it`);
  server = http.createServer((req, res) => {
    let file = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (file === '/') file = '/index.html';
    const full = path.join(site, path.normalize(file));
    if (!full.startsWith(site)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(full, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(full)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  url = `http://127.0.0.1:${server.address().port}/`;
  // No GPU on the test machine: WebGL through the software rasteriser.
  browser = await chromium.launch({
    executablePath: browserPath,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required']
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
  console.log('figures', JSON.stringify(figures));
  console.log('screenshots in', shots);
  if (gaps.size) console.log(`art the game asks for and the repository lacks (not a fault of the page): ${[...gaps].join(', ')}`);
});

// A page with the game's errors collected; fails the test on any script error.
async function openGame(context, query = '') {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => {
    const text = m.text();
    if (!/\[error\]/.test(text)) return;
    const missing = /"([^"]+)" not found in the asset folders/.exec(text);
    if (missing && assetsDir && !fs.existsSync(path.join(assetsDir, missing[1]))) {
      gaps.add(missing[1]);
      return;
    }
    page.errors.push(text);
  });
  await page.goto(url + query);
  await page.waitForFunction(() => window.Module && Module.glamFirstFrameAt, null, { timeout: 30000 });
  return page;
}

const scene = (page) => page.evaluate(() => Module.ccall('glam_scene', 'string', [], []));
const storedInt = (page, key, fallback) =>
  page.evaluate(([k, d]) => Module.ccall('glam_stored_int', 'number', ['string', 'number'], [k, d]), [key, fallback]);

// Where the game's letterboxed design area sits on the canvas, in CSS pixels.
async function designArea(page) {
  const { w, h } = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { w: r.width, h: r.height };
  });
  const scale = Math.min(w / DESIGN_W, h / DESIGN_H);
  return { scale, x: (w - DESIGN_W * scale) / 2, y: (h - DESIGN_H * scale) / 2, w: DESIGN_W * scale, h: DESIGN_H * scale };
}

// The page point over an object's centre, once the object is active and takes presses.
async function pointOf(page, objectPath, timeout = 15000) {
  const handle = await page.waitForFunction(
    (p) => {
      const at = Module.ccall('glam_object_centre', 'string', ['string'], [p]);
      return at && !at.endsWith('locked') ? at : null;
    },
    objectPath,
    { timeout, polling: 50 }
  );
  const [dx, dy] = (await handle.jsonValue()).split(' ').map(Number);
  const area = await designArea(page);
  return { x: area.x + dx * area.scale, y: area.y + (DESIGN_H - dy) * area.scale };
}

async function click(page, objectPath) {
  const p = await pointOf(page, objectPath);
  await page.mouse.click(p.x, p.y);
}

async function waitForScene(page, name, timeout = 15000) {
  await page.waitForFunction((n) => Module.ccall('glam_scene', 'string', [], []) === n, name, { timeout, polling: 50 });
}

async function waitForStoreIdle(page) {
  await page.waitForFunction(() => Module.glamStore.idle(), null, { timeout: 10000, polling: 20 });
}

// Pixels of a PNG, optionally cropped, scaled to w x h, decoded by the browser itself.
async function pixelsOf(png, crop, w, h) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(
      async ([data, c, w, h]) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + data;
        await img.decode();
        const r = c || { x: 0, y: 0, w: img.width, h: img.height };
        const canvas = document.createElement('canvas');
        canvas.width = w;
        canvas.height = h;
        const g = canvas.getContext('2d');
        g.imageSmoothingQuality = 'high';
        g.drawImage(img, r.x, r.y, r.w, r.h, 0, 0, w, h);
        return Array.from(g.getImageData(0, 0, w, h).data);
      },
      [png.toString('base64'), crop, w, h]
    );
  } finally {
    await page.close();
  }
}

// A picture of the game: it fills the design area with a real screen (many colours, not the
// bars' colour), with the bars outside it. Returns the design area scaled to 54 x 96.
async function checkScreen(page, name) {
  const png = await page.screenshot({ path: path.join(shots, `${name}.png`), scale: 'css' });
  const area = await designArea(page);
  const inner = await pixelsOf(png, { x: Math.ceil(area.x) + 1, y: Math.ceil(area.y) + 1, w: Math.floor(area.w) - 2, h: Math.floor(area.h) - 2 }, 54, 96);
  const colours = new Set();
  let bars = 0;
  for (let i = 0; i < inner.length; i += 4) {
    colours.add((inner[i] >> 3) * 1024 + (inner[i + 1] >> 3) * 32 + (inner[i + 2] >> 3));
    if (Math.abs(inner[i] - BAR[0]) + Math.abs(inner[i + 1] - BAR[1]) + Math.abs(inner[i + 2] - BAR[2]) < 12) bars++;
  }
  assert.ok(colours.size > 60, `${name}: the game area looks blank (${colours.size} colours)`);
  assert.ok(bars < inner.length / 4 / 4, `${name}: most of the game area is the letterbox colour`);
  const whole = await pixelsOf(png, null, 64, 64);
  const edge = area.x > 4 ? [0, 0] : [32, 0]; // a bar at the left, else at the top
  const i = (edge[1] * 64 + edge[0]) * 4;
  assert.ok(Math.abs(whole[i] - BAR[0]) + Math.abs(whole[i + 1] - BAR[1]) + Math.abs(whole[i + 2] - BAR[2]) < 12,
    `${name}: no letterbox bar beside the game area`);
  return inner;
}

// Mean difference per channel (0..255) of two pictures of the same size.
function difference(a, b) {
  let sum = 0;
  let n = 0;
  for (let i = 0; i < a.length; i += 4) {
    for (let c = 0; c < 3; c++) sum += Math.abs(a[i + c] - b[i + c]);
    n += 3;
  }
  return sum / n;
}

test('the first download is measured with gzip', () => {
  let total = 0;
  for (const f of fs.readdirSync(site)) {
    const size = zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
    figures[`gzip ${f}`] = size;
    total += size;
  }
  figures['gzip total bytes'] = total;
  assert.ok(total > 100000, 'the page is suspiciously small');
});

test('the menu comes up, the match flow plays through, and the store survives a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  // The desktop's picture below is drawn with the same seed, so both draw the same characters.
  const page = await openGame(context, '?seed=1');
  figures['navigation to first frame ms'] = Math.round(await page.evaluate(() => Module.glamFirstFrameAt));
  figures['navigation to files loaded and compiled ms'] = Math.round(await page.evaluate(() => Module.glamReadyAt));
  assert.equal(await scene(page), 'MainScene');
  await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).display === 'none');
  await page.waitForTimeout(1200);
  const menu = await checkScreen(page, 'menu');

  if (desktop) {
    // The same menu drawn by the desktop build's software renderer.
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'glam-desk-'));
    const ref = path.join(shots, 'menu-desktop.png');
    execFileSync(desktop, ['--headless', '--seconds', '1.2', '--screenshot', ref, '--data-dir', data, '--seed', '1'], { stdio: 'ignore' });
    const d = difference(menu, await pixelsOf(fs.readFileSync(ref), null, 54, 96));
    figures['menu difference from desktop'] = Math.round(d * 10) / 10;
    assert.ok(d < 8, `the browser's menu differs from the desktop's by ${d.toFixed(1)} per channel`);
  } else {
    console.log('GLAM_DESKTOP not set: the menu is not compared with the desktop build');
  }

  // The sound switch, flipped through the settings panel, lands in the store.
  const soundBefore = await storedInt(page, 'soundStatus', 1);
  const flushesBefore = await page.evaluate(() => Module.glamStore.flushes);
  await click(page, 'Canvas/SettingsButton');
  await page.waitForTimeout(700);
  const settings = await checkScreen(page, 'settings');
  assert.ok(difference(settings, menu) > 4, 'the settings panel did not show');
  await click(page, 'Canvas/Panel_Setting/Card/Sound');
  await page
    .waitForFunction((b) => Module.ccall('glam_stored_int', 'number', ['string', 'number'], ['soundStatus', 1]) !== b, soundBefore, { timeout: 5000, polling: 20 })
    .catch(() => assert.fail('the sound switch did not change the store'));
  const soundAfter = await storedInt(page, 'soundStatus', 1);
  await waitForStoreIdle(page);
  assert.ok((await page.evaluate(() => Module.glamStore.flushes)) > flushesBefore, 'the store was not flushed to the browser');
  await click(page, 'Canvas/Panel_Setting/Card/Close');
  await page.waitForTimeout(500);

  // Start, the two draws, then the versus screen.
  await click(page, 'Canvas/StartButton');
  await page.waitForTimeout(1000);
  const draw = await checkScreen(page, 'match-draw');
  assert.ok(difference(draw, menu) > 4, 'the match window did not show');
  await click(page, 'Canvas/NewMatch/Window/Start_Button');
  await waitForScene(page, 'VSScene');
  await page.waitForTimeout(1500);
  const versus = await checkScreen(page, 'versus');
  assert.ok(difference(versus, menu) > 8, 'the versus screen looks like the menu');

  // Whatever comes after the versus screen, as far as the game goes.
  const next = await page
    .waitForFunction(() => Module.ccall('glam_scene', 'string', [], []) !== 'VSScene', null, { timeout: 6000, polling: 50 })
    .then(() => scene(page), () => null);
  if (next) {
    await page.waitForTimeout(1500);
    await checkScreen(page, `after-versus-${next}`);
  }
  console.log(`after the versus screen: ${next || 'the versus screen stays (no later screen yet)'}`);
  // Until the screen after the versus one exists, asking for it is the one error expected.
  const expected = next ? [] : page.errors.filter((e) => /no scene of that name is registered/.test(e));
  assert.deepEqual(page.errors, expected);
  page.errors.length = 0;

  // A reload finds the switch as it was left.
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.glamFirstFrameAt, null, { timeout: 30000 });
  assert.equal(await storedInt(page, 'soundStatus', 1), soundAfter, 'the sound switch was lost on reload');
  figures['reload to first frame ms'] = Math.round(await page.evaluate(() => Module.glamFirstFrameAt));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('on a phone-sized touch screen the game fills the width and takes taps', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  const page = await openGame(context);
  await page.waitForTimeout(800);
  const area = await designArea(page);
  assert.ok(Math.abs(area.w - 390) < 1, 'the game does not span the phone\'s width');
  await checkScreen(page, 'phone-menu');
  const p = await pointOf(page, 'Canvas/StartButton');
  await page.touchscreen.tap(p.x, p.y);
  await pointOf(page, 'Canvas/NewMatch/Window/Close');
  await page.waitForTimeout(600);
  await checkScreen(page, 'phone-match');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('sound waits for the first tap, and the support screen explains that mail cannot be sent', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 900 } });
  // Headless Chromium lets audio start unasked; a phone's browser holds it until a gesture, as here.
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
  });
  const page = await openGame(context);
  // Sound is on in a fresh store, and the browser holds it back until a gesture: the page says so.
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  assert.equal(await audio(), 'suspended');
  assert.ok(await page.isVisible('#sound'), 'no word that sound starts with a tap');
  await page.waitForTimeout(1000); // the menu's own entrance
  await click(page, 'Canvas/SettingsButton');
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 })
    .catch(() => assert.fail('the first tap did not start the sound'));
  assert.ok(!(await page.isVisible('#sound')), 'the sound hint stays after the tap');
  await page.waitForTimeout(700); // the panel's pop-in
  await click(page, 'Canvas/Panel_Setting/Card/Support');
  await waitForScene(page, 'SupportScene');
  await pointOf(page, 'Canvas/Form/NoMailNotice');
  assert.equal(await page.evaluate(() => Module.ccall('glam_object_centre', 'string', ['string'], ['Canvas/Form/SendButton'])), '',
    'a send button is offered where no mail can go');
  await page.waitForTimeout(800);
  await checkScreen(page, 'support');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a whole match: dress-up, judging, the gems collected and kept across a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 900, height: 1000 } });
  const page = await openGame(context, '?seed=7');
  await page.waitForTimeout(1000);
  await click(page, 'Canvas/StartButton');
  await click(page, 'Canvas/NewMatch/Window/Start_Button');
  await waitForScene(page, 'MakeupScene', 20000);
  await page.waitForTimeout(1200);
  await click(page, 'Canvas/ScrollContainer/Scroll_Dress/Content/Item_polka_dot_skater_dress');
  await page.waitForTimeout(300);
  await click(page, 'Canvas/GridContainer/AccessoriesGrid/SwitchGrid');
  await page.waitForTimeout(1300);
  await click(page, 'Canvas/ScrollContainer/Scroll_Hair/Content/Item_sleek_ponytail');
  await page.waitForTimeout(500);
  await checkScreen(page, 'match-dressed');
  await click(page, 'Canvas/BtnPreview');
  await page.waitForTimeout(1000);
  await click(page, 'Canvas/BtnSubmit');
  await page.waitForTimeout(5000);
  await checkScreen(page, 'match-judging');

  assert.equal(await storedInt(page, 'TOTAL_GEMS', 0), 0);
  await click(page, 'Canvas/Panel_LoseOrWin/GemsCollect', 60000);
  await page.waitForFunction(() => Module.ccall('glam_stored_int', 'number', ['string', 'number'], ['TOTAL_GEMS', 0]) > 0, null, { timeout: 15000, polling: 50 })
    .catch(() => assert.fail('the collected gems were not stored'));
  const gems = await storedInt(page, 'TOTAL_GEMS', 0);
  await waitForStoreIdle(page);
  await page.waitForTimeout(1500);
  await checkScreen(page, 'match-collected');
  // Without a share sheet for files (a desktop browser), the result card arrives as a download.
  const download = page.waitForEvent('download', { timeout: 10000 });
  await click(page, 'Canvas/Last_Bottom_Buttons/Share');
  const card = await download;
  assert.match(card.suggestedFilename(), /^GlamDuel_.*\.png$/);
  const cardPixels = await pixelsOf(fs.readFileSync(await card.path()), null, 32, 32);
  assert.ok(new Set(cardPixels).size > 20, 'the shared card is blank');
  await click(page, 'Canvas/Last_Bottom_Buttons/Home');
  await waitForScene(page, 'LoadingScene');
  await waitForScene(page, 'MainScene', 20000);

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.glamFirstFrameAt, null, { timeout: 30000 });
  assert.equal(await storedInt(page, 'TOTAL_GEMS', 0), gems, 'the gems won were lost on reload');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the spa\'s mask is wiped off with the sponge by mouse drags', async () => {
  const context = await browser.newContext({ viewport: { width: 900, height: 1000 } });
  const page = await openGame(context);
  await page.waitForTimeout(1000);
  await click(page, 'Canvas/SpaButton');
  await waitForScene(page, 'SpaScene');
  await page.waitForTimeout(1000);
  const before = await checkScreen(page, 'spa-start');
  const from = await pointOf(page, 'Canvas/FaceMask');
  const area = await designArea(page);
  const reach = 150 * area.scale;
  for (const [dx, dy] of [[reach, 0], [-reach, 0], [0, reach], [0, -reach]]) {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let i = 1; i <= 10; i++) await page.mouse.move(from.x + (dx * i) / 10, from.y + (dy * i) / 10);
    await page.mouse.up();
  }
  await page.waitForTimeout(500);
  const after = await checkScreen(page, 'spa-wiped');
  assert.ok(difference(before, after) > 0.5, 'dragging the sponge changed nothing on the face');
  assert.deepEqual(page.errors, []);
  await context.close();
});
