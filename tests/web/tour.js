// SPDX-License-Identifier: GPL-2.0-or-later
// The web edition played in headless Chromium, step by step, against the headless game
// (the menu, both award browsers, a two-player board game with music, Quit; then without a
// mouse, on the keypad):
// at every step the canvas must hold exactly the headless snapshot of the same moment
// (its colour indices through its palette). After "Yes" to music the page's audio graph
// must carry sound. The time of day is fixed on both sides, so the random draws of the
// board game agree.
// Usage: node tour.js WEB_DIR GAME_DIR WORK_DIR     Exit code 77: no Chromium here.
'use strict';
const fs = require('fs');
const path = require('path');
const {readPalettePng, toRgba} = require('./png');
const browser = require('./browser');

const {webDir, gameDir, workDir, stepMs} = browser.checkArguments('tour.js');
const clock = '12:00:00.00';

// Each tour: the command line, the host settings, the page's size with where the canvas
// must sit in it, and its steps: the snapshot's name,
// then the input that leads on from that moment, in the input-script language.
const tours = [
  {
    name: 'game',
    args: [],
    viewport: {width: 1400, height: 1000, hasTouch: true},   // room for scale 2
    canvas: {left: 60, top: 20, width: 1280, height: 960},
    env: {OVATIUM_CLOCK: clock},
    headlessEnv: {},   // the recording (below) gives the headless driver its sound output
    steps: [
      ['music-question', 'click 220 276'],
      ['welcome', 'click 320 442'],
      // The menu starts the first song.
      ['menu', 'tap 250 465', {sound: true}],
      ['kudora', 'click 180 457'],
      ['prompt', 'type Frank Sinatra;key Enter'],
      ['found', 'click 540 457'],
      ['menu-again', 'click 390 465'],
      ['mtv', 'click 450 460'],
      ['mtv-next', 'click 540 460'],
      ['menu-third', 'click 110 465'],
      ['players', 'key 2'],
      ['board', 'click 158 347'],
      ['question', 'key 1'],
      ['verdict', 'click 322 438'],
      ['board-after', 'key q'],
      ['quit-question', 'key y'],
      ['menu-last', 'click 530 465'],
      ['farewell', 'key x'],
    ],
    end: 'The game is over.',
  },
  {
    // No mouse: the keypad moves the game's own arrow (Num Lock off), and the address
    // carries a command line: no music, two players, true/false questions.
    name: 'keypad',
    args: ['-', '2', 't'],
    viewport: {width: 1024, height: 768},
    canvas: {left: 0, top: 0, width: 1024, height: 768},   // under twice the size: it fills the page
    env: {OVATIUM_CLOCK: clock, OVATIUM_MOUSE: 'off'},
    headlessEnv: {OVATIUM_AUDIO: 'none'},
    steps: [
      ['usage', 'key KP0'],
      ['welcome', 'key o', {fullscreen: true}],
      // Music off and the speaker quiet: the sound output rests.
      ['menu', 'key KP3;key KP2;key KP2;key KP2;key KP4', {rests: true}],
      ['arrow-moved', 'key KP0'],
      ['board', 'key r'],
      // The die's ticks on the speaker woke it.
      ['question', 'key t', {speaker: true}],
      ['verdict', null],
    ],
  },
];

async function canvasRect(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
}

async function waitForState(page, state, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let level;
  do {
    level = await browser.soundLevel(page);
    if (level.state === state) return level;
    await new Promise((r) => setTimeout(r, 100));
  } while (Date.now() < deadline);
  return level;
}

async function runTour(tour, server, chromium) {
  const dir = path.join(workDir, tour.name);
  fs.rmSync(dir, {recursive: true, force: true});
  const snaps = path.join(dir, 'headless');
  // A tap is a left click where it lands.
  const script = browser.headlessScript(tour.steps);
  const headlessEnv = {OVATIUM_AUDIO: 'wav:' + path.join(dir, 'headless.wav'), ...tour.env, ...tour.headlessEnv};
  const headless = browser.runHeadless(gameDir, script, snaps, headlessEnv, tour.args);
  const failures = [];
  const endsAt3 = !tour.end;   // a tour that does not play to the end runs out of script
  if (headless.code !== (endsAt3 ? 3 : 0)) {
    failures.push(`the headless run ended with code ${headless.code}: ${headless.stderr}`);
    return failures;
  }

  const page = await chromium.newPage();
  await browser.analyseSound(page);
  await page.setViewport(tour.viewport);
  const cdp = await page.target().createCDPSession();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const warnings = [];
  page.on('console', (m) => {
    if (m.type() === 'warn' || m.type() === 'warning') warnings.push(m.text());
  });
  const query = new URLSearchParams(tour.env);
  let address = server.url + 'index.html?' + query.toString().replace(/\+/g, '%20');
  if (tour.args.length) address += '&args=' + tour.args.map(encodeURIComponent).join('%20');
  await page.goto(address);
  // The screen where layout.js puts it: a whole scale of at least 2, or filling the page.
  const rect = await canvasRect(page);
  if (JSON.stringify(rect) !== JSON.stringify(tour.canvas)) {
    failures.push(`${tour.name}: the canvas is at ${JSON.stringify(rect)}, not ${JSON.stringify(tour.canvas)}`);
  }

  let restingBlocks = null;
  for (const [name, input, check] of tour.steps) {
    const expected = toRgba(readPalettePng(path.join(snaps, name + '.png')));
    const result = await browser.waitForCanvas(page, expected, stepMs, path.join(dir, name + '-web.png'));
    if (!result.same) {
      failures.push(`${tour.name}/${name}: ${result.differ} pixels differ, the first at ` +
                    `(${result.first.x}, ${result.first.y}); the canvas is in ${name}-web.png`);
      break;
    }
    console.log(`ok ${tour.name}/${name}`);
    if (check && check.fullscreen) {
      // F11 goes to full screen and back; the game never sees it.
      await page.keyboard.press('F11');
      const full = await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000})
          .then(() => true, () => false);
      await page.keyboard.press('F11');
      const back = await page.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000})
          .then(() => true, () => false);
      if (!full || !back) failures.push(`${tour.name}/${name}: F11 did not toggle full screen`);
      else console.log(`ok ${tour.name}/${name}: F11 toggles full screen`);
    }
    if (check && check.rests) {
      const level = await waitForState(page, 'suspended', 5000);
      if (level.state !== 'suspended') failures.push(`${tour.name}/${name}: the silent output runs on (${level.state})`);
      else console.log(`ok ${tour.name}/${name}: the silent sound output rests`);
      restingBlocks = level.blocks;
    }
    if (check && check.speaker) {
      const level = await browser.soundLevel(page);
      if (restingBlocks === null || !(level.blocks > restingBlocks)) {
        failures.push(`${tour.name}/${name}: no speaker sound since the output rested (${level.blocks} blocks)`);
      } else {
        console.log(`ok ${tour.name}/${name}: ${level.blocks - restingBlocks} blocks of speaker sound`);
      }
    }
    if (check && check.sound) {
      const level = await browser.waitForSound(page, 5000);
      if (level.state !== 'running' || !(level.rms > 0.001)) {
        failures.push(`${tour.name}/${name}: no sound after "Yes" (audio ${level.state}, level ${level.rms})`);
      } else {
        console.log(`ok ${tour.name}/${name}: sound at level ${level.rms.toFixed(4)}`);
      }
      // 127.0.0.1 is a secure context: the AudioWorklet plays, and the browser has no
      // word against a ScriptProcessorNode.
      const deprecated = warnings.filter((w) => /ScriptProcessorNode/.test(w));
      if (level.kind !== 'worklet' || deprecated.length) {
        failures.push(`${tour.name}/${name}: the sound plays through a ${level.kind}; ${deprecated.join(' ')}`);
      } else {
        console.log(`ok ${tour.name}/${name}: through an AudioWorklet (fed by ${level.feed}), no deprecation warning`);
      }
    }
    if (input) await browser.act(page, cdp, input);
  }
  if (tour.end && failures.length === 0) {
    try {
      await page.waitForFunction(() => !document.getElementById('end').hidden, {timeout: stepMs});
      const line = await page.$eval('#endline', (e) => e.textContent);
      if (line !== tour.end) failures.push(`${tour.name}: the end line says "${line}"`);
      else console.log(`ok ${tour.name}: ${line}`);
    } catch (e) {
      failures.push(`${tour.name}: no end line after the last step`);
    }
  }
  for (const e of errors) failures.push(`${tour.name}: page error: ${e}`);
  await page.close();
  return failures;
}

// A run that cannot start ends with its code on the page, the reason beneath it, and a
// button that plays again.
async function endLine(server, chromium) {
  const failures = [];
  const page = await chromium.newPage();
  await page.goto(server.url + 'index.html?OVATIUM_MOUSE=sideways');
  const ended = () => page.waitForFunction(() => !document.getElementById('end').hidden, {timeout: stepMs})
      .then(() => true, () => false);
  if (!await ended()) {
    failures.push('end: no end line for a setting the game cannot use');
  } else {
    const [line, consoleText] = await page.evaluate(() =>
      [document.getElementById('endline').textContent, document.getElementById('console').textContent]);
    if (line !== 'The game ended with exit code 2.') failures.push(`end: the end line says "${line}"`);
    if (!consoleText.includes('OVATIUM_MOUSE must be on or off')) failures.push(`end: the reason is missing: "${consoleText}"`);
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    if (!await ended()) failures.push('end: "Play again" did not start the game again');
    if (failures.length === 0) console.log('ok end: ' + line + ' "Play again" starts again');
  }
  await page.close();
  return failures;
}

browser.runCheck(webDir, async (chromium, server) => {
  const failures = [];
  for (const tour of tours) failures.push(...await runTour(tour, server, chromium));
  failures.push(...await endLine(server, chromium));
  return failures;
});
