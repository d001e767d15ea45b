// Drives the web build in headless Chromium: node web/test.mjs SITE_DIR
//
// Serves SITE_DIR with web/serve.py, starts the chromium found on PATH (or $CHROMIUM) with a
// fresh profile through playwright-core, and checks what a player on a phone would see:
// the first scene draws, a held touch wins the first sandbox level, the win survives a
// reload, and the page is a touch page (no menu, no scrolling, turn-your-phone notice).
// Then it measures the game's first frame against an empty SDL2 page built the same way.
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test, before, after } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] ?? process.env.WEB_SITE;
if (!site) throw new Error('usage: node web/test.mjs SITE_DIR');

// The replay tests/data/replays/sandbox1-win.txt wins with this press, held this long.
const WIN_POINT = { x: 0.0, y: -1.5 };
const WIN_HOLD_MS = 800;
// Loads of each page for the first-frame figure: with 15 its p50 swung by 0.15 between runs
// on a quiet machine, with 25 by about 0.04.
const FIRST_FRAME_ROUNDS = 25;

let server;
let baseUrl;
let context;
let profile;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH (scripts/web-setup.sh installs Debian\'s); or set CHROMIUM');
}

function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(here, 'serve.py'), site, '0'], {
      env: { ...process.env, WEB_SERVE_QUIET: '1' },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
    child.stdout.setEncoding('utf8');
    child.stdout.once('data', (line) => {
      const m = /serving (http:\/\/\S+)/.exec(line);
      if (m) resolve({ child, url: m[1] });
      else reject(new Error(`serve.py said: ${line}`));
    });
  });
}

// Opens a page and waits for the game's first drawn frame; returns the page.
async function openGame(url, { viewport } = {}) {
  const page = await context.newPage();
  if (viewport) await page.setViewportSize(viewport);
  page.on('pageerror', (e) => console.error(`page error: ${e.message}`));
  await page.goto(new URL(url, baseUrl).href);
  await page.waitForFunction(() => window.blastlabFirstFrame !== undefined, null, { timeout: 60000 });
  return page;
}

async function report(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('blastlab_report', 'string', [], [])));
}

// Distinct colours in a PNG, counted by the browser's own decoder.
async function countColours(page, png) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

// A world point in the page's CSS pixels, as the game's camera places it.
async function pagePoint(page, world) {
  const at = await page.evaluate(
    ({ x, y }) => JSON.parse(Module.ccall('blastlab_world_to_page', 'string', ['number', 'number'], [x, y])),
    world,
  );
  assert.ok(at, 'the scene has a camera');
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + at[0] * box.width, y: box.y + at[1] * box.height };
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

before(async () => {
  ({ child: server, url: baseUrl } = await startServer());
  profile = mkdtempSync(path.join(tmpdir(), 'blastlab-chromium-'));
  // Playwright adds --headless and --no-sandbox itself; the rest keep Chromium off the
  // network, which this machine's closed network would refuse anyway.
  context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    viewport: { width: 960, height: 540 },
    hasTouch: true,
  });
});

after(async () => {
  await context?.close();
  server?.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test('the first scene draws, and the splash follows once the rest of the files are in', async () => {
  const page = await openGame('/');
  // The boot scene waits for the sounds, the font and the art fetched after its frame.
  await page.waitForFunction(
    () => JSON.parse(Module.ccall('blastlab_report', 'string', [], [])).scene === 'Splash', null,
    { timeout: 30000, polling: 50 },
  );
  await page.waitForTimeout(500);  // a few frames in: the splash picture fades in
  const shot = await page.screenshot();
  const colours = await countColours(page, shot);
  // The loading notice or a cleared canvas has a few dozen; the splash's lettering alone hundreds.
  assert.ok(colours >= 200, `the first scene shows ${colours} colours; a drawn scene has hundreds`);
  assert.equal(await page.locator('#loading').isVisible(), false, 'the loading notice is gone');
  assert.equal(await page.locator('#fetching').isVisible(), false, 'the bar of the later files is gone');
  const r = await report(page);
  assert.ok(!r.log.some((line) => /\[error\]/.test(line)), `no errors logged: ${r.log.join('\n')}`);
  await page.close();
});

test('a held touch wins the first sandbox level, and the win survives a reload', async () => {
  const page = await openGame('/?scene=Sandbox1');
  let r = await report(page);
  assert.equal(r.scene, 'Sandbox1');
  assert.equal(r.completed, false);
  const at = await pagePoint(page, WIN_POINT);

  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
  await page.waitForTimeout(WIN_HOLD_MS);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });

  await page.waitForFunction(
    () => JSON.parse(Module.ccall('blastlab_report', 'string', [], [])).completed === true, null,
    { timeout: 20000, polling: 100 },
  );
  r = await report(page);
  assert.equal(r.bombsUsed, 1, 'one blast won it');
  assert.equal(r.targetsLeft, 0);
  assert.ok(r.result > 0, 'the level\'s result is stored');
  const won = r.store;

  await page.waitForFunction(() => Module.blastlabSaved(), null, { timeout: 10000 });
  await page.reload();
  await page.waitForFunction(() => window.blastlabFirstFrame !== undefined, null, { timeout: 60000 });
  const again = await report(page);
  assert.equal(again.completed, false, 'a fresh session after the reload');
  assert.equal(again.result, r.result, 'the level\'s result after the reload');
  for (const [key, value] of Object.entries(won))
    assert.deepEqual(again.store[key], value, `"${key}" kept its value through the reload`);
  assert.ok(!again.log.some((line) => /store: .*(damaged|cannot|could not)/.test(line)), again.log.join('\n'));
  await page.close();
});

test('a malformed scene file is a line naming it and its place, not a stopped page', async () => {
  // The content loader catches the JSON reader's exceptions; in the browser they are the
  // program's own, so this is where a build that cannot catch them would show.
  const page = await context.newPage();
  await page.addInitScript(() => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (m) => {
        module = m;
        m.preRun = [() => {
          FS.mkdirTree('/content/scenes');
          FS.writeFile('/content/scenes/Broken.json', '{"objects": [{"name": "Half"');
        }];
      },
    });
  });
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  await page.goto(new URL('/?scene=Broken', baseUrl).href);
  const named = () => lines.some((line) => /scenes\/Broken\.json: \/: malformed JSON at byte \d+/.test(line));
  for (let waited = 0; !named() && waited < 20000; waited += 100) await page.waitForTimeout(100);
  assert.ok(named(), `a line names the file and the place:\n${lines.join('\n')}`);
  assert.ok(!lines.some((line) => /Aborted|page error|uncaught/i.test(line)), lines.join('\n'));
  assert.equal(await page.locator('#failed').isVisible(), false, 'the page did not stop');
  await page.close();
});

test('the page is a touch page: no menu, no scrolling, and a phone held upright is asked to turn', async () => {
  const page = await openGame('/?scene=Sandbox1');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    c.dispatchEvent(menu);
    const r = c.getBoundingClientRect();
    return {
      menuBlocked: menu.defaultPrevented,
      touchAction: getComputedStyle(c).touchAction,
      fills: r.width === innerWidth && r.height === innerHeight,
      scrollable: document.documentElement.scrollHeight > innerHeight,
    };
  });
  assert.deepEqual(canvas, { menuBlocked: true, touchAction: 'none', fills: true, scrollable: false });
  assert.equal(await page.locator('#turn').isVisible(), false, 'no notice in landscape');
  await page.setViewportSize({ width: 390, height: 844 });
  assert.equal(await page.locator('#turn').isVisible(), true, 'a portrait touch screen is asked to turn');
  await page.close();
});

test('first frame against an empty SDL2 page', async () => {
  // Interleaved loads of both pages, so a busy machine slows both alike.
  const times = { game: [], empty: [] };
  for (let round = 0; round < FIRST_FRAME_ROUNDS; ++round) {
    for (const [name, url] of [['empty', '/empty.html'], ['game', '/']]) {
      const page = await openGame(url);
      times[name].push(await page.evaluate(() => window.blastlabFirstFrame));
      await page.close();
    }
  }
  const p50 = percentile(times.game, 50) / percentile(times.empty, 50);
  const p99 = percentile(times.game, 99) / percentile(times.empty, 99);
  console.log(`first frame ms: game p50 ${percentile(times.game, 50).toFixed(0)} p99 ${percentile(times.game, 99).toFixed(0)}, ` +
    `empty page p50 ${percentile(times.empty, 50).toFixed(0)} p99 ${percentile(times.empty, 99).toFixed(0)}`);
  console.log(`first frame ratio p50 ${p50.toFixed(2)} p99 ${p99.toFixed(2)}`);
});
