// SPDX-License-Identifier: GPL-2.0-or-later
// The web edition on a phone, by touch alone: a page of 390x844 CSS pixels at three
// device pixels each, touch and a phone's keyboard only. From the music question through
// a Person search and both players' names, typed as a phone's keyboard types into the
// page's text field, a board game's turn and its end, to the closing screen ended by a
// tap. At every step the canvas must hold exactly the headless snapshot of the same
// moment; a tap made while a prompt is open must change nothing.
// Usage: node phone.js WEB_DIR GAME_DIR WORK_DIR     Exit code 77: no Chromium here.
'use strict';
const fs = require('fs');
const path = require('path');
const browser = require('./browser');

const {webDir, gameDir, workDir, stepMs} = browser.checkArguments('phone.js');
const clock = '12:00:00.00';
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// The snapshot's name, the input that leads on from it, and what to check there:
// released, the text field has let go of the focus (a "soft" input finds it focused).
const steps = [
  ['music-question', 'tap 220 276'],
  ['welcome', 'tap 320 442'],
  ['menu', 'tap 250 465'],
  // Person: the prompt opens with the phone's keyboard. A tap on the browser's "Quit"
  // meanwhile only brings the keyboard back; a letter is taken back as a phone does.
  ['kudora', 'tap 180 457'],
  ['prompt', 'soft Frank Sinatrx;stray 540 457;key Backspace;soft a;key Enter'],
  ['found', 'tap 540 457', {released: true}],
  ['menu-again', 'tap 110 465'],
  ['players', 'tap 273 292'],
  ['board', 'tap 233 347'],
  ['setup', 'tap 140 372'],
  ['name-1', 'soft Ann;key Enter'],
  // A phone's keyboard may put a whole word in at once.
  ['name-2', 'soft Bob;key Enter'],
  ['setup-named', 'tap 308 372', {released: true}],
  ['board-named', 'tap 158 347'],
  ['question', 'tap 158 352'],
  ['verdict', 'tap 322 438'],
  ['board-after', 'tap 458 347'],
  ['quit-question', 'tap 208 350'],
  ['menu-last', 'tap 530 465'],
  // The closing screen waits for any key or a click: a tap anywhere ends it.
  ['farewell', 'tap 600 60'],
];

browser.runCheck(webDir, async (chromium, server) => {
  const failures = [];
  const dir = path.join(workDir, 'phone');
  fs.rmSync(dir, {recursive: true, force: true});
  const snaps = path.join(dir, 'headless');
  const env = {OVATIUM_CLOCK: clock};
  const headless = browser.runHeadless(gameDir, browser.headlessScript(steps), snaps,
                                       {OVATIUM_AUDIO: 'wav:' + path.join(dir, 'headless.wav'), ...env}, []);
  if (headless.code !== 0) throw new Error(`the headless run ended with code ${headless.code}: ${headless.stderr}`);

  const page = await chromium.newPage();
  await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile'});
  const cdp = await page.target().createCDPSession();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(server.url + 'index.html?' + new URLSearchParams(env));
  for (const [name, input, check] of steps) {
    const differs = await browser.expectScreen(page, snaps, name, stepMs);
    if (differs) {
      failures.push('phone: ' + differs);
      break;
    }
    console.log(`ok phone/${name}`);
    if (check && check.released) {
      const focused = await page.evaluate(() => document.activeElement.id);
      if (focused === 'typing') failures.push(`phone/${name}: the text field keeps the focus after its prompt`);
    }
    try {
      if (input) await browser.act(page, cdp, input);
    } catch (e) {
      failures.push(`phone/${name}: ${e.message}`);
      break;
    }
  }
  if (failures.length === 0) {
    const ended = await page.waitForFunction(() => !document.getElementById('end').hidden, {timeout: stepMs})
        .then(() => true, () => false);
    const line = ended ? await page.$eval('#endline', (e) => e.textContent) : null;
    if (line !== 'The game is over.') failures.push(`phone: after the closing screen's tap the end line says "${line}"`);
    else console.log('ok phone: ' + line);
  }
  for (const e of errors) failures.push('phone: page error: ' + e);
  await page.close();
  return failures;
});
