// The browser build in a real headless Chromium: the page loads and draws the menu, the match
// flow plays through real mouse and touch input, the pictures are the game's screens, and the
// store survives a reload.
//   GLAM_SITE      the folder scripts/web.sh wrote (required)
//   GLAM_DESKTOP   the desktop game binary; when given, the menu is compared with its picture
//   GLAM_FIGURES   a file to write the measured figures to
//   GLAM_ASSETS    the repository's assets/ folder: art the page misses that is not there either
//                  is the game's own gap, not the page's, and is only reported
//   GLAM_WEB_TOOLS the repository's app/web/ folder: its server (serve.py) and page stamper
//                  (make_site.py) serve copies of the page for the offline and update tests
//   CHROMIUM       the browser (default: Debian's /usr/bin/chromium)
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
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
const webTools = process.env.GLAM_WEB_TOOLS;
const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'glam-web-'));

const DESIGN_W = 1080;
const DESIGN_H = 1920;
const BAR = [0x1a, 0x0f, 0x1f];

let server;
let url;
// No GPU on the test machine: WebGL through the software rasteriser.
const browserArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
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
  browser = await chromium.launch({ executablePath: browserPath, args: browserArgs });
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
async function openGame(context, query = '', base = url) {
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
  await page.goto(base + query);
  await firstFrame(page);
  return page;
}

const firstFrame = (page, timeout = 30000) =>
  page.waitForFunction(() => window.Module && Module.glamFirstFrameAt, null, { timeout });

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

async function click(page, objectPath, timeout) {
  const p = await pointOf(page, objectPath, timeout);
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

test('the first download is measured with gzip and brotli', () => {
  let total = 0;
  let brotli = 0;
  for (const f of fs.readdirSync(site)) {
    if (/\.(gz|br)$/.test(f)) continue;
    const size = zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
    figures[`gzip ${f}`] = size;
    total += size;
    brotli += fs.existsSync(path.join(site, f + '.br')) ? fs.statSync(path.join(site, f + '.br')).size : fs.statSync(path.join(site, f)).size;
  }
  figures['gzip total bytes'] = total;
  figures['brotli total bytes'] = brotli;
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
  // Pictures of earlier matches the page still keeps: only the last few stay.
  await page.evaluate(() => {
    for (let i = 0; i < 5; i++) {
      Module.glamStore.write(`10000000000000000${i}.png`, new Uint8Array([1, 2, 3]));
      Module.glamStore.write(`GlamDuel_10000000000000000${i}.png`, new Uint8Array([1, 2, 3]));
    }
  });
  // The photo reaches the player: a download where the browser has no share sheet for files.
  const photoDownload = page.waitForEvent('download', { timeout: 10000 });
  await click(page, 'Canvas/Last_Bottom_Buttons/Camera');
  const photo = await photoDownload;
  assert.match(photo.suggestedFilename(), /^[0-9]{18}\.png$/);
  // The photo is the screen as shown, at the canvas's own resolution: the design's shape.
  const [photoWidth, photoHeight] = pngSize(fs.readFileSync(await photo.path()));
  assert.ok(photoWidth >= 300 && Math.abs(photoWidth / photoHeight - 1080 / 1920) < 0.01, `photo ${photoWidth} x ${photoHeight}`);
  const photos = (await page.evaluate(() => Module.glamStore.files())).filter((n) => /^[0-9]+\.png$/.test(n));
  assert.equal(photos.length, 3, `kept photos: ${photos.join(', ')}`);
  assert.ok(photos.includes(photo.suggestedFilename()), 'the new photo was not kept');

  // Without a share sheet for files (a desktop browser), the result card arrives as a download.
  const download = page.waitForEvent('download', { timeout: 10000 });
  await click(page, 'Canvas/Last_Bottom_Buttons/Share');
  const card = await download;
  assert.match(card.suggestedFilename(), /^GlamDuel_.*\.png$/);
  const cardPixels = await pixelsOf(fs.readFileSync(await card.path()), null, 32, 32);
  assert.ok(new Set(cardPixels).size > 20, 'the shared card is blank');
  const cards = (await page.evaluate(() => Module.glamStore.files())).filter((n) => n.startsWith('GlamDuel_'));
  assert.equal(cards.length, 3, `kept cards: ${cards.join(', ')}`);
  assert.ok(cards.includes(card.suggestedFilename()), 'the new card was not kept');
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

// The other screens' art comes behind the menu. Held back, a screen that needs it is not shown
// half drawn: the page's loading screen covers the menu, its bar the art's own download, which
// grows as the bytes come; the screen loads once the art is in, and the music is asked for after.
test('a screen whose art has not arrived waits on the loading screen with its download\'s progress', async () => {
  const context = await browser.newContext({ viewport: { width: 420, height: 800 } });
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  let musicAskedWhileHeld = false;
  let artHeld = true;
  await context.route('**/glam-duel-art.data', async (route) => {
    await held;
    await route.continue();
  });
  context.on('request', (r) => {
    if (artHeld && /glam-duel-later\.(js|data)$/.test(r.url())) musicAskedWhileHeld = true;
  });
  try {
    const page = await openGame(context);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).display === 'none');
    await page.waitForTimeout(1000);
    const menu = await checkScreen(page, 'menu-before-art');
    await click(page, 'Canvas/SpaButton');
    await page.waitForFunction(() => Module.glamWaitingForArt === true, null, { timeout: 5000 })
      .catch(() => assert.fail('the spa did not wait for its art'));
    const bar = () => page.evaluate(() => {
      const l = document.getElementById('loading');
      return { shown: getComputedStyle(l).display !== 'none' && getComputedStyle(l).opacity === '1',
        fill: parseFloat(document.getElementById('fill').style.width), failed: l.classList.contains('failed') };
    });
    await page.waitForTimeout(1500);
    let state = await bar();
    assert.ok(state.shown && !state.failed, 'no loading screen while the spa waits');
    assert.equal(state.fill, 0, 'the bar moved with nothing downloaded');
    assert.equal(await scene(page), 'MainScene', 'the spa was shown without its art');
    await page.screenshot({ path: path.join(shots, 'waiting-for-art.png') });
    assert.ok(!musicAskedWhileHeld, 'the music was asked for before the art');

    // Let it come, slowly enough to watch the bar grow (the test server sends it uncompressed).
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 500000, uploadThroughput: 500000 });
    artHeld = false;
    release();
    const fills = [];
    while ((await scene(page)) !== 'SpaScene') {
      state = await bar();
      if (state.shown) fills.push(state.fill);
      assert.ok(fills.length < 400, 'the spa never came');
      await page.waitForTimeout(50);
    }
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    for (let i = 1; i < fills.length; i++) assert.ok(fills[i] >= fills[i - 1], `the bar went back: ${fills.join(' ')}`);
    assert.ok(fills.some((f) => f > 5 && f < 95), `the bar did not show the download's progress: ${fills.join(' ')}`);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).display === 'none', null, { timeout: 5000 })
      .catch(() => assert.fail('the loading screen stayed after the art arrived'));
    await page.waitForTimeout(1000);
    const spa = await checkScreen(page, 'spa-after-art');
    assert.ok(difference(spa, menu) > 4, 'the spa looks like the menu');
    await page.waitForFunction(() => performance.getEntriesByType('resource').some((e) => /glam-duel-later\.data$/.test(e.name)), null, { timeout: 30000 })
      .catch(() => assert.fail('the music was not asked for once the art had arrived'));
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// ---- The page as an installable app, served as scripts/web.sh --serve serves it.

// A copy of the page the test may change, served by app/web/serve.py on a port of its own (so
// each has an origin, a service worker and caches of its own).
async function servedCopy() {
  assert.ok(webTools && fs.existsSync(path.join(webTools, 'serve.py')), `no app/web in GLAM_WEB_TOOLS (${webTools})`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'glam-site-'));
  fs.cpSync(site, dir, { recursive: true });
  const child = spawn('python3', [path.join(webTools, 'serve.py'), dir, '0'], {
    env: { ...process.env, GLAM_SERVE_QUIET: '1' },
    stdio: ['ignore', 'pipe', 'inherit']
  });
  const address = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
      if (m) resolve(m[0]);
    });
    child.on('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
  });
  return {
    dir,
    url: address,
    close() {
      child.kill();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  };
}

// The page's worker controls it and holds every file of its build.
async function waitUntilKeptOffline(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000, polling: 100 })
    .catch(() => assert.fail('no service worker controls the page after one load'));
  return page.waitForFunction(async () => {
    const build = document.querySelector('meta[name="glam-build"]').content;
    if (!(await caches.has('glam-' + build))) return false;
    const kept = await (await caches.open('glam-' + build)).keys();
    return kept.length >= 10 ? kept.length : false;
  }, null, { timeout: 30000, polling: 200 }).then((h) => h.jsonValue());
}

const buildOf = (page) => page.evaluate(() => document.querySelector('meta[name="glam-build"]').content);
const gameTime = (page) => page.evaluate(() => Module.ccall('glam_game_time', 'number', [], []));
const framesDrawn = (page) => page.evaluate(() => Module.ccall('glam_frames_drawn', 'number', [], []));
const audioState = (page) => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', 'not a PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the page is an installable app: its manifest, icons and precompressed files', async () => {
  const served = await servedCopy();
  try {
    const manifest = JSON.parse(await (await fetch(served.url + 'manifest.webmanifest')).text());
    assert.equal(manifest.name, 'Glam Duel');
    assert.ok(manifest.short_name && manifest.short_name.length <= 12, 'a short name for the home screen');
    assert.ok(manifest.description);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(new URL(manifest.start_url, served.url).href, served.url);
    assert.equal(new URL(manifest.scope, served.url).href, served.url);
    for (const colour of [manifest.theme_color, manifest.background_color]) assert.match(colour, /^#[0-9a-f]{6}$/);
    const purposes = new Set();
    for (const icon of manifest.icons) {
      const res = await fetch(served.url + icon.src);
      assert.equal(res.status, 200, icon.src);
      assert.equal(res.headers.get('content-type'), 'image/png');
      const [w, h] = pngSize(Buffer.from(await res.arrayBuffer()));
      assert.equal(`${w}x${h}`, icon.sizes, `${icon.src} is ${w}x${h}`);
      purposes.add(`${icon.purpose} ${icon.sizes}`);
    }
    for (const need of ['any 192x192', 'any 512x512', 'maskable 512x512']) assert.ok(purposes.has(need), `no ${need} icon`);

    // Each file from its brotli or gzip copy, with the original's type, decoding to the original.
    const types = { 'index.html': 'text/html', 'glam-duel.js': 'text/javascript', 'glam-duel.wasm': 'application/wasm',
      'glam-duel.data': 'application/octet-stream', 'sw.js': 'text/javascript', 'manifest.webmanifest': 'application/manifest+json' };
    for (const [file, type] of Object.entries(types)) {
      for (const encoding of ['br', 'gzip']) {
        const res = await fetch(served.url + file, { headers: { 'Accept-Encoding': encoding } });
        assert.equal(res.headers.get('content-encoding'), encoding, `${file} not sent as ${encoding}`);
        assert.ok(res.headers.get('content-type').startsWith(type), `${file} is sent as ${res.headers.get('content-type')}`);
        assert.match(res.headers.get('vary') || '', /Accept-Encoding/);
        assert.ok(Buffer.from(await res.arrayBuffer()).equals(fs.readFileSync(path.join(site, file))), `${file} as ${encoding} is not the file`);
      }
    }
    const plain = await fetch(served.url + 'glam-duel.wasm', { headers: { 'Accept-Encoding': 'identity' } });
    assert.equal(plain.headers.get('content-encoding'), null);

    // Chromium itself, in a profile of its own (not incognito), finds it installable.
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glam-profile-'));
    const context = await chromium.launchPersistentContext(profile, { executablePath: browserPath, args: browserArgs, viewport: { width: 390, height: 844 } });
    try {
      const page = await openGame(context, '', served.url);
      await waitUntilKeptOffline(page);
      const cdp = await context.newCDPSession(page);
      const app = await cdp.send('Page.getAppManifest');
      assert.deepEqual(app.errors, [], 'the browser found faults in the manifest');
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'Chromium does not find the page installable');
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  } finally {
    served.close();
  }
});

test('after one visit the game plays offline, and ?seed=N draws the same rival again', async () => {
  const served = await servedCopy();
  const context = await browser.newContext({ viewport: { width: 420, height: 800 } });
  let iconFetches = 0;
  context.on('request', (r) => {
    if (new URL(r.url()).pathname.endsWith('/icon.svg') && !r.serviceWorker()) iconFetches++;
  });
  try {
    const page = await openGame(context, '?seed=3', served.url);
    assert.ok(iconFetches <= 1, `the page fetched icon.svg ${iconFetches} times`);
    figures['files kept for offline play'] = await waitUntilKeptOffline(page);
    const drawRival = async () => {
      await page.waitForTimeout(800);
      await click(page, 'Canvas/StartButton');
      await click(page, 'Canvas/NewMatch/Window/Start_Button');
      await waitForScene(page, 'VSScene');
      return page.evaluate(() => Module.ccall('glam_rival', 'string', [], []));
    };
    const rival = await drawRival();

    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    figures['offline second launch to first frame ms'] = Math.round(await page.evaluate(() => Module.glamFirstFrameAt));
    assert.equal(await scene(page), 'MainScene');
    assert.equal(await drawRival(), rival, 'the same seed drew another rival');
    await page.waitForTimeout(1500);
    await checkScreen(page, 'offline-versus');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    served.close();
  }
});

test('a new build served over the old one takes over at the next launch, not before', async () => {
  const served = await servedCopy();
  const context = await browser.newContext({ viewport: { width: 420, height: 800 } });
  try {
    let page = await openGame(context, '', served.url);
    await waitUntilKeptOffline(page);
    const old = await buildOf(page);

    // The next build: one file changed, the page stamped again.
    fs.appendFileSync(path.join(served.dir, 'glam-duel.js'), '\nwindow.glamLaterBuild = true;\n');
    execFileSync('python3', [path.join(webTools, 'make_site.py'), '--stamp', served.dir], { stdio: 'ignore' });
    const later = /<meta name="glam-build" content="([^"]+)">/.exec(fs.readFileSync(path.join(served.dir, 'index.html'), 'utf8'))[1];
    assert.notEqual(later, old);

    // A reload while the game is open is still the old build, whole; the new one waits.
    await page.reload();
    await firstFrame(page);
    assert.equal(await buildOf(page), old);
    assert.equal(await page.evaluate(() => window.glamLaterBuild), undefined, 'the old page ran the new script');
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting, null, { timeout: 30000, polling: 200 })
      .catch(() => assert.fail('the new build was not installed beside the old one'));
    assert.equal(await buildOf(page), old);
    assert.equal(await scene(page), 'MainScene');

    // Closed, the new worker takes over (seen from inside it, which opens no page), and the next
    // launch is the new build, whole, with the old build's files gone.
    await page.close();
    // Generous waits: a loaded machine may take a while to hand over.
    const worker = await (async () => {
      for (let tries = 0; tries < 300; tries++) {
        for (const w of context.serviceWorkers()) {
          if ((await w.evaluate(() => BUILD.version).catch(() => null)) === later) return w;
        }
        await new Promise((r) => setTimeout(r, 100));
      }
      return null;
    })();
    assert.ok(worker, 'the new build\'s worker is not running');
    let active = false;
    for (let tries = 0; tries < 300 && !active; tries++) {
      active = await worker.evaluate(() => self.serviceWorker.state === 'activated');
      if (!active) await new Promise((r) => setTimeout(r, 100));
    }
    assert.ok(active, 'the new build did not take over once the game was closed');
    page = await openGame(context, '', served.url);
    assert.equal(await buildOf(page), later, 'the next launch is still the old build');
    assert.equal(await page.evaluate(() => window.glamLaterBuild), true, 'the new page ran the old script');
    await page.waitForFunction(async (b) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'glam-' + b;
    }, later, { timeout: 10000, polling: 200 }).catch(() => assert.fail('the old build\'s cache was kept'));
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    served.close();
  }
});

// The page as the browser shows it when the player switches away (its visibility), while frames
// still come: only the game's own pause can keep it still.
const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

test('hidden, the page suspends its sound and stops the game: the judging waits for the player', async () => {
  const context = await browser.newContext({ viewport: { width: 900, height: 1000 } });
  const page = await openGame(context, '?seed=7');
  try {
    await page.waitForTimeout(1000);
    await click(page, 'Canvas/StartButton');
    await click(page, 'Canvas/NewMatch/Window/Start_Button');
    await waitForScene(page, 'MakeupScene', 20000);
    await page.waitForTimeout(1200);
    await click(page, 'Canvas/ScrollContainer/Scroll_Dress/Content/Item_polka_dot_skater_dress');
    await page.waitForTimeout(300);
    await click(page, 'Canvas/BtnPreview');
    await page.waitForTimeout(1000);
    await click(page, 'Canvas/BtnSubmit');
    await pointOf(page, 'Canvas/waiting_window', 10000).catch(() => assert.fail('the judging\'s countdown did not start'));
    assert.equal(await audioState(page), 'running', 'the sound plays after the taps');

    await setHidden(page, true);
    await page.waitForTimeout(200);
    const [time, drawn] = [await gameTime(page), await framesDrawn(page)];
    await page.waitForTimeout(6000); // longer than the countdown and the whole reveal
    assert.equal(await audioState(page), 'suspended', 'the sound plays on in a hidden page');
    assert.equal(await gameTime(page), time, 'the game clock ran while hidden');
    assert.equal(await framesDrawn(page), drawn, 'frames were drawn while hidden');
    assert.equal(await page.evaluate(() => Module.ccall('glam_object_centre', 'string', ['string'], ['Canvas/Panel_LoseOrWin'])), '',
      'the judging went on while hidden');
    assert.ok(await page.evaluate(() => Module.ccall('glam_object_centre', 'string', ['string'], ['Canvas/waiting_window'])) !== '',
      'the countdown is gone');

    await setHidden(page, false);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 })
      .catch(() => assert.fail('the sound did not come back'));
    await page.waitForTimeout(500);
    const back = await gameTime(page);
    assert.ok(back > time && back - time < 1.0, `the return counted the time away (${(back - time).toFixed(2)} s)`);
    await pointOf(page, 'Canvas/Panel_LoseOrWin/GemsCollect', 60000);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('on a high-density phone the canvas stays at twice the page, the hint is one line, and sideways asks to turn', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
  // As on a phone, sound waits for a gesture, so the hint shows.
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
  try {
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, Module.canvas.clientHeight]);
    assert.deepEqual(canvas.slice(0, 2), [canvas[2] * 2, canvas[3] * 2], `canvas ${canvas[0]} x ${canvas[1]} for a page of ${canvas[2]} x ${canvas[3]}`);
    const hint = await page.evaluate(() => {
      const r = document.getElementById('sound').getBoundingClientRect();
      return { w: r.width, h: r.height, left: r.left, line: parseFloat(getComputedStyle(document.getElementById('sound')).fontSize) };
    });
    assert.ok(hint.h < hint.line * 2.2 + 16, `the sound hint wraps (${hint.h} px high)`);
    assert.ok(Math.abs(hint.left + hint.w / 2 - 195) < 2, 'the sound hint is not centred');
    await page.waitForTimeout(800);
    await checkScreen(page, 'phone-dpr3-menu');

    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display !== 'none', null, { timeout: 5000 })
      .catch(() => assert.fail('no "turn your phone" picture sideways'));
    await page.screenshot({ path: path.join(shots, 'phone-sideways.png') });
    await page.waitForTimeout(200);
    const time = await gameTime(page);
    await page.waitForTimeout(1000);
    assert.equal(await gameTime(page), time, 'the game ran on behind the picture');

    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'none', null, { timeout: 5000 });
    await page.waitForTimeout(800);
    assert.ok((await gameTime(page)) > time, 'the game did not go on once turned back');
    await checkScreen(page, 'phone-turned-back');
    const p = await pointOf(page, 'Canvas/StartButton');
    await page.touchscreen.tap(p.x, p.y);
    await pointOf(page, 'Canvas/NewMatch/Window/Close');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// The first frame on emulated phone networks, from a cold cache, through the server's brotli
// copies: measured and written to the figures, not asserted (the machine's speed is in it).
test('the first frame on emulated 4G and slow 4G is measured', async () => {
  const served = await servedCopy();
  try {
    for (const [name, mbps, latency] of [['4G', 9, 85], ['slow 4G', 1.6, 150]]) {
      const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency, downloadThroughput: (mbps * 1e6) / 8, uploadThroughput: (mbps * 1e6) / 8 / 4
      });
      page.errors = [];
      const lines = [];
      page.on('pageerror', (e) => page.errors.push(e.message));
      page.on('console', (m) => lines.push(m.text()));
      await page.goto(served.url);
      await firstFrame(page, 120000);
      const { at, bytes } = await page.evaluate(() => {
        const at = Module.glamFirstFrameAt;
        const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
        return { at, bytes: entries.filter((e) => e.responseEnd <= at).reduce((s, e) => s + e.transferSize, 0) };
      });
      figures[`${name} first frame ms`] = Math.round(at);
      figures[`${name} bytes before first frame`] = bytes;
      // The music comes behind the menu, which asked for it already: it starts once it is there.
      const before = await page.evaluate(() => performance.getEntriesByType('resource')
        .filter((e) => /(later|art)\.data$/.test(e.name) && e.responseEnd <= Module.glamFirstFrameAt).map((e) => e.name));
      assert.deepEqual(before, [], 'what comes behind the menu was downloaded before the first frame');
      const started = Date.now();
      while (!lines.some((l) => /music "[^"]+" starts: its file has arrived/.test(l)) && Date.now() - started < 60000) await page.waitForTimeout(100);
      assert.ok(lines.some((l) => /music "[^"]+" waits for its file/.test(l)), 'the menu did not ask for its music before it arrived');
      assert.ok(lines.some((l) => /music "[^"]+" starts: its file has arrived/.test(l)), 'the music never started');
      figures[`${name} music playing ms`] = Math.round(await page.evaluate(() => performance.now()));
      figures[`${name} other screens' art arrived ms`] = Math.round(await page.evaluate(() => Module.glamArtArrivedAt || -1));
      assert.deepEqual(page.errors, []);
      await context.close();
    }
  } finally {
    served.close();
  }
});
