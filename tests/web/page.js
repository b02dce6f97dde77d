// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the game, in headless Chromium: where the screen goes on phones and
// desktops and that its pixels keep hard edges; which keys are the game's and which the
// browser's; leaving during a board game; --help; a tap without a mouse; the manifest and
// its icons; what the page says when opened from disk; the game played offline, and a new
// build picked up; the sound on a first visit and on the next, cross-origin isolated.
// Usage: node page.js WEB_DIR GAME_DIR WORK_DIR     Exit code 77: no Chromium here.
'use strict';
const {spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const browser = require('./browser');
const {readRgbPng} = require('./png');

const {webDir, gameDir, workDir, stepMs} = browser.checkArguments('page.js');
const failures = [];
const fail = (text) => failures.push(text);
const ok = (text) => console.log('ok ' + text);

const phoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile';
const desktopAgent = 'Mozilla/5.0 (X11; Linux x86_64)';

async function open(chromium, url, viewport) {
  const page = await chromium.newPage();
  page.on('pageerror', (e) => fail(`${url}: page error: ${e.message}`));
  await page.emulate({viewport, userAgent: viewport.isMobile ? phoneAgent : desktopAgent});
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('ovatium-first-screen').length > 0,
                             {timeout: stepMs});
  return page;
}

// Where the screen goes, in display pixels: on phones (upright and sideways) it fills the
// page as its shape allows; on desktops with room for twice its size it keeps the largest
// whole scale, as it always has. 1919x1079 leaves half a pixel over: the canvas must
// still start on a whole one. Where a band beside the screen has room, the key hint is
// there (hint); the full-screen button, the key hint and the line that asks to turn an
// upright phone never lie over the screen.
const sizes = [
  {name: 'phone 390x844', viewport: {width: 390, height: 844, deviceScaleFactor: 3}, screen: [0, 827, 1170, 878], hint: true},
  {name: 'phone 844x390', viewport: {width: 844, height: 390, deviceScaleFactor: 3}, screen: [486, 0, 1560, 1170], hint: true},
  {name: 'phone 375x667', viewport: {width: 375, height: 667, deviceScaleFactor: 2}, screen: [0, 386, 750, 563]},
  {name: 'phone 667x375', viewport: {width: 667, height: 375, deviceScaleFactor: 2}, screen: [167, 0, 1000, 750]},
  {name: 'phone 412x915', viewport: {width: 412, height: 915, deviceScaleFactor: 2.625}, screen: [0, 795, 1081, 811]},
  {name: 'phone 915x412', viewport: {width: 915, height: 412, deviceScaleFactor: 2.625}, screen: [480, 0, 1441, 1081]},
  {name: 'desktop 1400x1000', viewport: {width: 1400, height: 1000, deviceScaleFactor: 1}, screen: [60, 20, 1280, 960], hint: true},
  {name: 'desktop 1920x1080', viewport: {width: 1920, height: 1080, deviceScaleFactor: 1}, screen: [320, 60, 1280, 960]},
  {name: 'desktop 1919x1079', viewport: {width: 1919, height: 1079, deviceScaleFactor: 1}, screen: [320, 60, 1280, 960]},
];

const overlap = (a, b) => a.left < b.left + b.width && b.left < a.left + a.width &&
                          a.top < b.top + b.height && b.top < a.top + a.height;

async function checkSizes(chromium, url) {
  for (const size of sizes) {
    const phone = size.name.startsWith('phone');
    const viewport = {...size.viewport, isMobile: phone, hasTouch: phone};
    const page = await open(chromium, url + 'index.html?args=-', viewport);
    const shown = await page.evaluate(() => {
      const rect = (id) => {
        const e = document.getElementById(id);
        if (e.hidden) return null;
        const r = e.getBoundingClientRect();
        return {left: r.left, top: r.top, width: r.width, height: r.height};
      };
      return {screen: rect('screen'), fullscreen: rect('fullscreen'), keys: rect('keys'), turn: rect('turn')};
    });
    const ratio = viewport.deviceScaleFactor;
    const s = shown.screen;
    const device = [s.left, s.top, s.width, s.height].map((v) => v * ratio);
    const problems = [];
    // The browser keeps places in 64ths of a CSS pixel.
    if (device.some((v, i) => Math.abs(v - size.screen[i]) > ratio / 64)) {
      problems.push(`the screen is at ${device.map((v) => +v.toFixed(2))} display pixels, not ${size.screen}`);
    }
    for (const name of ['fullscreen', 'keys', 'turn']) {
      const r = shown[name];
      if (!r) continue;
      if (overlap(r, s)) problems.push(`${name} lies over the screen`);
      if (r.left < 0 || r.top < 0 || r.left + r.width > viewport.width || r.top + r.height > viewport.height) {
        problems.push(`${name} is off the page`);
      }
    }
    const upright = phone && viewport.height > viewport.width;
    if (upright !== !!shown.turn) problems.push(upright ? 'no hint to turn the phone' : 'a hint to turn the phone');
    if (!shown.keys && size.hint) problems.push('no key hint');
    if (!shown.fullscreen && size.name === 'desktop 1400x1000') problems.push('no full-screen button');

    // Hard edges: every display pixel of the screen is one of the canvas's own colours.
    if (size.name === 'phone 390x844' || size.name === 'phone 915x412') {
      const colours = new Set(await page.evaluate(() => {
        const c = document.getElementById('screen');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const seen = new Set();
        for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
        return [...seen];
      }));
      const shot = readRgbPng(await page.screenshot({clip: {x: s.left, y: s.top, width: s.width, height: s.height}}));
      // The shot's outer rows and columns may take in the page behind the screen's edge.
      let blended = 0;
      for (let y = 1; y < shot.height - 1; y++) {
        for (let x = 1; x < shot.width - 1; x++) {
          const i = (y * shot.width + x) * 4;
          if (!colours.has((shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2])) blended++;
        }
      }
      if (blended) problems.push(`${blended} of the screen's display pixels are blends of its colours`);
    }
    if (problems.length) fail(`${size.name}: ${problems.join('; ')}`);
    else ok(`${size.name}: the screen at ${size.screen}`);
    await page.close();
  }
}

// Installable: the page names a manifest whose icons are there in the sizes it says.
async function checkManifest(chromium, url) {
  const page = await open(chromium, url + 'index.html?args=-', {width: 1400, height: 1000});
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode();
      icons.push(`${icon.sizes}=${image.naturalWidth}x${image.naturalHeight}`);
    }
    return {display: manifest.display, orientation: manifest.orientation, name: manifest.name, icons};
  });
  const want = {display: 'fullscreen', orientation: 'landscape', name: 'Ovatium',
                icons: ['192x192=192x192', '512x512=512x512']};
  if (JSON.stringify(found) !== JSON.stringify(want)) fail(`manifest: ${JSON.stringify(found)}`);
  else ok('manifest: icons of 192 and 512 pixels, full screen, landscape');
  await page.close();
}

// The game's keys and F11 are the game's: the browser does nothing else with them. The
// keys the game never reads are left to the browser: F5 reloads while the game has the
// focus, Ctrl+F finds. (The headless browser has no window whose shortcuts a key could
// reach, so what is checked is that the page leaves them alone.)
async function checkKeys(chromium, url) {
  const page = await open(chromium, url + 'index.html?args=-', {width: 1400, height: 1000});
  await page.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (e) => {
      if (!['Control', 'Alt'].includes(e.key)) window.keysSeen.push([e.key, e.defaultPrevented]);
    });
    document.getElementById('screen').focus();
  });
  const gameKeys = ['a', 'Q', '2', 'Enter', 'Backspace', 'Tab', ' ', 'ArrowUp', 'Escape', 'F11'];
  const browserKeys = ['F5', 'F1', 'F3', 'Control+r', 'Control+l', 'Control+f', 'Control+p', 'Control+s',
                       'Control+d', 'Alt+d'];
  for (const key of gameKeys.concat(browserKeys)) {
    const [modifier, k] = key.includes('+') ? key.split('+') : [null, key];
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(k === ' ' ? 'Space' : k);
    if (modifier) await page.keyboard.up(modifier);
  }
  const seen = await page.evaluate(() => window.keysSeen);
  if (seen.length !== gameKeys.length + browserKeys.length) {
    fail(`keys: the page saw ${JSON.stringify(seen)}`);
  } else {
    const leaked = gameKeys.filter((key, i) => !seen[i][1]);
    const swallowed = browserKeys.filter((key, i) => seen[gameKeys.length + i][1]);
    if (leaked.length) fail(`keys: the browser acts on the game's ${leaked.join(', ')} too`);
    if (swallowed.length) fail(`keys: the page swallows the browser's ${swallowed.join(', ')}`);
    if (!leaked.length && !swallowed.length) ok('keys: the game\'s and F11 its own; F5, F1, F3, Ctrl+R, L, F, P, S, D and Alt+D the browser\'s');
  }
  await page.close();
}

// Leaving the page during a board game asks first, and only then.
async function checkLeaving(chromium, url) {
  const dir = path.join(workDir, 'leaving');
  const script = 'snap welcome.png\nkey o\nsnap menu.png\nclick 110 465\nsnap board.png\n';
  const headless = browser.runHeadless(gameDir, script, dir, {OVATIUM_AUDIO: 'none'}, ['-', '2']);
  if (headless.code !== 3) throw new Error(`the headless run ended with code ${headless.code}: ${headless.stderr}`);
  const page = await open(chromium, url + 'index.html?args=-%202', {width: 1400, height: 1000});
  const dialogs = [];
  page.on('dialog', (d) => {
    dialogs.push(d.type());
    d.dismiss();   // stay
  });
  const reached = async (name) => {
    const differs = await browser.expectScreen(page, dir, name, stepMs);
    if (differs) throw new Error(differs);
  };
  await reached('welcome');
  await page.keyboard.press('o');
  await reached('menu');
  // On the main menu a reload just reloads.
  await page.reload();
  await reached('welcome');
  if (dialogs.length) fail(`leaving: the main menu asked before a reload (${dialogs})`);
  await page.keyboard.press('o');
  await reached('menu');
  const p = await browser.pagePoint(page, 110, 465);
  await page.mouse.click(p.x, p.y);
  await reached('board');
  await page.reload({timeout: 3000}).catch(() => {});
  if (!dialogs.includes('beforeunload')) fail('leaving: a reload during the board game did not ask');
  else if (!await page.evaluate(() => window.Module && window.Module.boardGame === true)) {
    fail('leaving: the board game is gone although the player chose to stay');
  } else {
    ok('leaving: a reload during the board game asks first, on the main menu it does not');
  }
  await page.close();
}

// ?args=--help: what applies to a page, its query parameters.
async function checkHelp(chromium, url) {
  const page = await chromium.newPage();
  await page.goto(url + 'index.html?args=--help');
  await page.waitForFunction(() => !document.getElementById('end').hidden, {timeout: stepMs});
  const [line, text] = await page.evaluate(() => [document.getElementById('endline').textContent,
                                                  document.getElementById('console').textContent]);
  const missing = ['index.html?args=', 'OVATIUM_MOUSE=', 'query parameters', 'F11'].filter((t) => !text.includes(t));
  const wrong = ['OVATIUM_VIDEO', 'OVATIUM_SCRIPT', 'F12', 'environment variables'].filter((t) => text.includes(t));
  if (line !== 'What this page takes:' || missing.length || wrong.length) {
    fail(`help: "${line}", missing ${missing}, not for a page ${wrong}`);
  } else {
    ok('help: the page\'s parameters, not the desktop\'s settings');
  }
  await page.close();
}

// Without a mouse, a tap is the keypad's left button: the notice of the keyboard's use,
// which waits for any key, ends with a tap as it ends with that key.
async function checkTapWithoutMouse(chromium, url) {
  const dir = path.join(workDir, 'no-mouse');
  const headless = browser.runHeadless(gameDir, 'snap usage.png\nkey KP0\nsnap welcome.png\n', dir,
                                       {OVATIUM_AUDIO: 'none', OVATIUM_MOUSE: 'off'}, ['-']);
  if (headless.code !== 3) throw new Error(`the headless run ended with code ${headless.code}: ${headless.stderr}`);
  const phone = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  const page = await open(chromium, url + 'index.html?OVATIUM_MOUSE=off&args=-', phone);
  for (const name of ['usage', 'welcome']) {
    const differs = await browser.expectScreen(page, dir, name, stepMs);
    if (differs) {
      fail('no mouse: ' + differs);
      break;
    }
    if (name === 'usage') {
      const p = await browser.pagePoint(page, 320, 240);
      await page.touchscreen.tap(p.x, p.y);
    } else {
      ok('no mouse: a tap ends the notice of the keyboard\'s use');
    }
  }
  await page.close();
}

// Opened from disk, the page cannot read its files: it says in one line what to do.
async function checkFromDisk(chromium) {
  const page = await chromium.newPage();
  await page.goto('file://' + path.join(webDir, 'index.html'));
  const said = await page.waitForFunction(() => document.getElementById('status').textContent.includes('make play-web'),
                                          {timeout: 3000}).then(() => true, () => false);
  const line = await page.$eval('#status', (e) => e.textContent);
  if (!said) fail(`file://: after 3 s the page says "${line}"`);
  else ok(`file://: "${line}"`);
  await page.close();
}

async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
                             {timeout: stepMs});
}

// Loaded once, the game plays to the main menu with the server gone and the page offline.
async function checkOffline(chromium) {
  const dir = path.join(workDir, 'offline');
  const headless = browser.runHeadless(gameDir, 'snap welcome.png\nkey o\nsnap menu.png\n', dir, {OVATIUM_AUDIO: 'none'},
                                       ['-']);
  if (headless.code !== 3) throw new Error(`the headless run ended with code ${headless.code}: ${headless.stderr}`);
  const server = await browser.serve(webDir);
  const page = await open(chromium, server.url + 'index.html?args=-', {width: 1400, height: 1000});
  await controlled(page);
  server.stop();
  await page.setOfflineMode(true);
  await page.reload();
  for (const [name, input] of [['welcome', 'o'], ['menu', null]]) {
    const differs = await browser.expectScreen(page, dir, name, stepMs);
    if (differs) {
      fail('offline: ' + differs);
      break;
    }
    if (input) await page.keyboard.press(input);
    else ok('offline: reloaded without a network, the game plays to its main menu');
  }
  // The kept page is served as the network's is: its sound worklet may share memory.
  if (!await page.evaluate(() => crossOriginIsolated)) fail('offline: the kept page is not cross-origin isolated');
  else ok('offline: the kept page is cross-origin isolated');
  await page.close();
}

// A new build on the server: the next load of the page runs it.
async function checkNewBuild(chromium) {
  const copy = path.join(workDir, 'new-build');
  fs.rmSync(copy, {recursive: true, force: true});
  fs.cpSync(webDir, copy, {recursive: true});
  const server = await browser.serve(copy);
  try {
    const url = server.url + 'index.html?args=-';
    const page = await open(chromium, url, {width: 1400, height: 1000});
    await controlled(page);
    // The build's last step, as make web runs it, after a change to one file.
    fs.appendFileSync(path.join(copy, 'layout.js'), '\nwindow.ovatiumAnotherBuild = true;\n');
    const files = /const files = \[([^\]]*)\]/.exec(fs.readFileSync(path.join(copy, 'sw.js'), 'utf8'))[1]
        .split(',').map((f) => f.trim().replace(/'/g, ''));
    const stamp = spawnSync('cmake', [`-DWEB_DIR=${copy}`, `-DSOURCE_DIR=${browser.sourceDir}`, `-DFILES=${files.join(',')}`,
                                      '-P', path.join(browser.sourceDir, 'web', 'stamp.cmake')], {encoding: 'utf8'});
    if (stamp.status !== 0) throw new Error('stamp.cmake: ' + stamp.stderr);
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('ovatium-first-screen').length > 0, {timeout: stepMs});
    if (!await page.evaluate(() => window.ovatiumAnotherBuild === true)) fail('new build: the next load ran the old one');
    else ok('new build: the next load runs it');
    await page.close();
  } finally {
    server.stop();
  }
}

// The music after "Yes" reaches the output on a first visit, where the worklet gets each
// block by message, and on the next, which the service worker serves cross-origin
// isolated: there the blocks go through shared memory.
async function checkSound(chromium) {
  const dir = path.join(workDir, 'sound');
  const headless = browser.runHeadless(gameDir, 'snap question.png\nclick 220 276\nsnap welcome.png\n', dir,
                                       {OVATIUM_AUDIO: 'wav:' + path.join(dir, 'headless.wav')}, []);
  if (headless.code !== 3) throw new Error(`the headless run ended with code ${headless.code}: ${headless.stderr}`);
  const server = await browser.serve(webDir);   // an origin of its own, so the first visit is one
  const page = await chromium.newPage();
  try {
    page.on('pageerror', (e) => fail(`sound: page error: ${e.message}`));
    await browser.analyseSound(page);
    await page.setViewport({width: 1400, height: 1000});
    for (const [visit, feed] of [['first visit', 'messages'], ['next visit', 'ring']]) {
      if (feed === 'ring') await controlled(page);
      await page.goto(server.url + 'index.html');
      await page.waitForFunction(() => performance.getEntriesByName('ovatium-first-screen').length > 0,
                                 {timeout: stepMs});
      const yes = await browser.pagePoint(page, 220, 276);
      await page.mouse.click(yes.x, yes.y);
      // The welcome notice's OK starts the menu's song.
      const differs = await browser.expectScreen(page, dir, 'welcome', stepMs);
      if (differs) {
        fail(`sound, ${visit}: ${differs}`);
        break;
      }
      await page.keyboard.press('o');
      const level = await browser.waitForSound(page, stepMs);
      const isolated = await page.evaluate(() => crossOriginIsolated);
      if (level.kind !== 'worklet' || level.feed !== feed || !(level.rms > 0.001) || isolated !== (feed === 'ring')) {
        fail(`sound, ${visit}: a ${level.kind} fed by ${level.feed} at level ${level.rms} (${level.state}), ` +
             `the page ${isolated ? '' : 'not '}cross-origin isolated; wanted a worklet fed by ${feed}`);
      } else {
        ok(`sound, ${visit}: music at level ${level.rms.toFixed(4)}, the worklet fed by ${feed}`);
      }
    }
    // Behind another tab the page's timers slow down, but the worklet's questions are
    // answered as before: the song's blocks keep coming (a second of them).
    const before = await browser.soundLevel(page);
    const other = await chromium.newPage();
    try {
      await other.bringToFront();
      const hidden = await page.evaluate(() => document.visibilityState);
      const grown = await page.waitForFunction((blocks) => Module.audio.blocksWithSound >= blocks + 12,
                                               {timeout: stepMs, polling: 100}, before.blocks)
        .then(() => true, () => false);
      const after = await browser.soundLevel(page);
      if (hidden !== 'hidden' || !grown) {
        fail(`sound, hidden: the page ${hidden}, ${after.blocks - before.blocks} blocks of music since it was`);
      } else {
        ok(`sound, hidden: ${after.blocks - before.blocks} blocks of music behind another tab, ` +
           `${after.gaps - before.gaps} quanta short of samples`);
      }
    } finally {
      await other.close();
    }
  } finally {
    await page.close();
    server.stop();
  }
}

const groups = {sizes: checkSizes, keys: checkKeys, leaving: checkLeaving, help: checkHelp, noMouse: checkTapWithoutMouse,
                manifest: checkManifest, fromDisk: checkFromDisk, offline: checkOffline, newBuild: checkNewBuild,
                sound: checkSound};

browser.runCheck(webDir, async (chromium, server) => {
  fs.mkdirSync(workDir, {recursive: true});
  for (const [name, check] of Object.entries(groups)) {
    try {
      await check(chromium, server.url);
    } catch (e) {
      fail(`${name}: ${e.stack || e}`);
    }
  }
  return failures;
});
