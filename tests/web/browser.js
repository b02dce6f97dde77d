// SPDX-License-Identifier: GPL-2.0-or-later
// What the web tests share: the page served by the project's own server, headless
// Chromium driven by puppeteer-core, the canvas read back, and the headless game run
// with the same input for the snapshots to compare with.
'use strict';
const {spawn, spawnSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const sourceDir = path.resolve(__dirname, '..', '..');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':').concat(['/usr/bin'])) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

// Starts scripts/serve-web on a free port, as make play-web starts it; resolves to
// {url, stop}.
function serve(webDir) {
  return new Promise((resolve, reject) => {
    const server = spawn(path.join(sourceDir, 'scripts', 'serve-web'), [webDir, '0'],
                         {stdio: ['ignore', 'pipe', 'inherit'], env: {...process.env, PYTHONUNBUFFERED: '1'}});
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({url: m[0], stop: () => server.kill()});
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('the server ended with code ' + code)));
  });
}

// The browser as a user's would be, less what this closed machine cannot reach, and with
// its shared memory in /tmp (a container's /dev/shm is small).
async function launch() {
  const executablePath = findChromium();
  if (!executablePath) return null;
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath, headless: true, args});
}

// The headless game with an input script; its snapshots go into snapDir.
function runHeadless(gameDir, script, snapDir, env, args) {
  fs.mkdirSync(snapDir, {recursive: true});
  const scriptPath = path.join(snapDir, 'input.script');
  fs.writeFileSync(scriptPath, script);
  const result = spawnSync(path.join(gameDir, 'ovatium'), args, {
    cwd: gameDir,
    env: {...process.env, OVATIUM_VIDEO: 'headless', OVATIUM_SCRIPT: scriptPath, OVATIUM_SNAPSHOTS: snapDir, ...env},
    encoding: 'utf8',
    timeout: 120000,
  });
  return {code: result.status, stdout: result.stdout, stderr: result.stderr};
}

// A cheap fingerprint of RGBA pixels, computed the same way on both sides.
function fingerprint(rgba) {
  let h1 = 0x811c9dc5, h2 = 0;
  for (let i = 0; i < rgba.length; i++) {
    h1 = Math.imul(h1 ^ rgba[i], 16777619) >>> 0;
    h2 = (h2 + rgba[i] * (i % 251 + 1)) >>> 0;
  }
  return h1.toString(16) + ':' + h2.toString(16);
}

async function canvasFingerprint(page) {
  return page.evaluate(`(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return (${fingerprint.toString()})(d);
  })()`);
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return new Uint8Array(Buffer.from(base64, 'base64'));
}

// Waits until the canvas shows exactly the expected RGBA picture. On a timeout, the
// canvas goes into failedPng and the answer counts the pixels that differ.
async function waitForCanvas(page, expected, timeoutMs, failedPng) {
  const want = fingerprint(expected);
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (await canvasFingerprint(page) === want) return {same: true};
    await new Promise((r) => setTimeout(r, 40));
  }
  const got = await canvasPixels(page);
  let differ = 0, first = null;
  for (let i = 0; i < expected.length; i += 4) {
    if (got[i] !== expected[i] || got[i + 1] !== expected[i + 1] || got[i + 2] !== expected[i + 2]) {
      if (!first) first = {x: (i / 4) % 640, y: Math.floor(i / 4 / 640)};
      differ++;
    }
  }
  if (failedPng) {
    const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
    fs.writeFileSync(failedPng, Buffer.from(url.split(',')[1], 'base64'));
  }
  return {same: false, differ, first};
}

// Where screen pixel (x, y) is on the page, at the canvas's current scale.
async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return {x: r.left + (x + 0.5) * r.width / 640, y: r.top + (y + 0.5) * r.height / 480};
}

// The steps' input, in the input-script language with a few words of the page's own:
// "tap X Y" is a touch (a left click to the headless game), "soft TEXT" is TEXT typed on a
// phone's keyboard into the field that has the focus (typed to the headless game), and
// "stray X Y" is a tap the page gets and the headless game does not: one that must change
// nothing.
function headlessScript(steps) {
  return steps.map(([name, input]) => {
    const lines = (input || '').split(';').filter((c) => c && !/^stray /.test(c))
        .map((c) => c.replace(/^tap /, 'click ').replace(/^soft /, 'type '));
    return 'snap ' + name + '.png\n' + lines.map((l) => l + '\n').join('');
  }).join('');
}

// A script key name as the browser's keyboard sends it.
const domKeys = {
  Enter: 'Enter', Esc: 'Escape', Space: 'Space', Tab: 'Tab', Backspace: 'Backspace',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};
// The keypad with Num Lock off: the key's code says keypad, its value the cursor key.
const keypadOff = {
  KP0: ['Insert', 45], KP1: ['End', 35], KP2: ['ArrowDown', 40], KP3: ['PageDown', 34], KP4: ['ArrowLeft', 37],
  KP5: ['Clear', 12], KP6: ['ArrowRight', 39], KP7: ['Home', 36], KP8: ['ArrowUp', 38], KP9: ['PageUp', 33],
  'KP.': ['Delete', 46],
};

async function press(page, cdp, name) {
  if (keypadOff[name]) {
    const [key, keyCode] = keypadOff[name];
    const code = name === 'KP.' ? 'NumpadDecimal' : 'Numpad' + name.slice(2);
    const event = {key, code, windowsVirtualKeyCode: keyCode, location: 3};
    await cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...event});
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
  } else {
    await page.keyboard.press(domKeys[name] || name);
  }
}

// The id of the element with the focus, once it is the expected one (or the last seen).
async function waitForFocus(page, id, timeoutMs) {
  return page.waitForFunction((want) => (document.activeElement || {}).id === want, {timeout: timeoutMs}, id)
      .then(() => id, () => page.evaluate(() => (document.activeElement || {}).id || document.activeElement.tagName));
}

async function act(page, cdp, input) {
  for (const command of input.split(';')) {
    const [op, ...rest] = command.split(' ');
    if (op === 'click' || op === 'move' || op === 'tap' || op === 'stray') {
      const p = await pagePoint(page, Number(rest[0]), Number(rest[1]));
      if (op === 'click') await page.mouse.click(p.x, p.y);
      else if (op === 'move') await page.mouse.move(p.x, p.y);
      else await page.touchscreen.tap(p.x, p.y);
    } else if (op === 'key') {
      await press(page, cdp, rest[0]);
    } else if (op === 'type') {
      await page.keyboard.type(rest.join(' '));
    } else if (op === 'soft') {
      // A phone's keyboard puts text into the field as an input method does: no key
      // events, only the text (Input.insertText).
      const focused = await waitForFocus(page, 'typing', 5000);
      if (focused !== 'typing') throw new Error(`"${command}": the text field has no focus (${focused} has)`);
      await page.keyboard.sendCharacter(rest.join(' '));
    } else {
      throw new Error('no such input: ' + command);
    }
  }
}

// A check's command line (WEB_DIR GAME_DIR WORK_DIR) and how long one screen may take to
// show: generous, for a busy machine.
function checkArguments(name) {
  const [webDir, gameDir, workDir] = process.argv.slice(2).map((p) => p && path.resolve(p));
  if (!workDir) {
    console.error(`usage: node ${name} WEB_DIR GAME_DIR WORK_DIR`);
    process.exit(2);
  }
  return {webDir, gameDir, workDir, stepMs: Number(process.env.OVATIUM_WEB_STEP_MS || 20000)};
}

// Runs a check with Chromium and the page served from webDir: run(chromium, server) gives
// the failures, each printed; the exit code says whether there were any (77: no Chromium).
function runCheck(webDir, run) {
  (async () => {
    const chromium = await launch();
    if (!chromium) {
      console.log('SKIP: no Chromium found (scripts/setup-deps installs it)');
      process.exit(77);
    }
    const server = await serve(webDir);
    let failures;
    try {
      failures = await run(chromium, server);
    } catch (e) {
      failures = [e.stack || String(e)];
    } finally {
      await chromium.close();
      server.stop();
    }
    for (const f of failures) console.log('FAIL: ' + f);
    process.exit(failures.length ? 1 : 0);
  })();
}

// Waits for the canvas to show the headless snapshot NAME.png of snapDir; a mismatch is
// said as a failure, with the canvas written beside the snapshot.
async function expectScreen(page, snapDir, name, timeoutMs) {
  const {readPalettePng, toRgba} = require('./png');
  const expected = toRgba(readPalettePng(path.join(snapDir, name + '.png')));
  const result = await waitForCanvas(page, expected, timeoutMs, path.join(snapDir, name + '-web.png'));
  if (result.same) return null;
  return `the ${name} screen: ${result.differ} pixels differ, the first at (${result.first.x}, ` +
         `${result.first.y}); the canvas is in ${name}-web.png beside the snapshot`;
}

// The page's sound output gets an analyser, for soundLevel, on every load of this page.
async function analyseSound(page) {
  await page.evaluateOnNewDocument(() => { window.ovatiumAnalyseSound = true; });
}

// The output's level, measured on the page's analyser over its last 2048 frames, how many
// blocks so far carried any sound, how the worklet is fed and how often it ran short.
async function soundLevel(page) {
  return page.evaluate(() => {
    const audio = window.Module && window.Module.audio;
    if (!audio || !audio.analyser) return {state: audio ? 'no analyser' : 'none', rms: 0, blocks: 0};
    const data = new Float32Array(audio.analyser.fftSize);
    audio.analyser.getFloatTimeDomainData(data);
    let sum = 0;
    for (const v of data) sum += v * v;
    return {state: audio.context.state, rms: Math.sqrt(sum / data.length), blocks: audio.blocksWithSound,
            kind: audio.kind, feed: audio.feed, gaps: audio.gaps};
  });
}

// Waits until the output runs with sound (or the time is up), and says what it measured.
async function waitForSound(page, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let level;
  do {
    level = await soundLevel(page);
    if (level.state === 'running' && level.rms > 0.001) return level;
    await new Promise((r) => setTimeout(r, 100));
  } while (Date.now() < deadline);
  return level;
}

module.exports = {sourceDir, findChromium, serve, launch, runHeadless, fingerprint, waitForCanvas, pagePoint,
                  canvasPixels, headlessScript, act, waitForFocus, checkArguments, runCheck, expectScreen,
                  analyseSound, soundLevel, waitForSound};
