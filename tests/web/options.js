// SPDX-License-Identifier: GPL-2.0-or-later
// The board game's options on the web page: the set-up screen keeps them (names, players,
// question type, speaker effects) in the browser's storage, and the page opened again
// starts its board game from them, as the headless game does from its kudora.ini. Every
// step's canvas must be the headless snapshot of the same moment.
// Usage: node options.js WEB_DIR GAME_DIR WORK_DIR     Exit code 77: no Chromium here.
'use strict';
const fs = require('fs');
const path = require('path');
const {readPalettePng, toRgba} = require('./png');
const browser = require('./browser');

const [webDir, gameDir, workDir] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!workDir) {
  console.error('usage: node options.js WEB_DIR GAME_DIR WORK_DIR');
  process.exit(2);
}
const stepMs = Number(process.env.OVATIUM_WEB_STEP_MS || 20000);
const env = {OVATIUM_CLOCK: '12:00:00.00'};

// The first visit names the players on the set-up screen; the second goes straight to
// the board game, which asks for no number of players.
const visits = [
  {
    name: 'first',
    steps: [
      ['welcome', 'key o'],
      ['menu', 'click 100 465'],
      ['players', 'key 2'],
      ['board', 'key s'],
      ['setup', 'key p'],
      ['name1', 'type Anna;key Enter'],
      ['name2', 'type Ben;key Enter'],
      ['named', 'key t;key n;key o'],
      ['board-named', null],
    ],
  },
  {
    name: 'again',
    steps: [
      ['welcome', 'key o'],
      ['menu', 'click 100 465'],
      ['board-again', 'key s'],
      ['setup-again', null],
    ],
  },
];

async function visit(v, page, cdp, url, options) {
  const dir = path.join(workDir, v.name);
  const snaps = path.join(dir, 'headless');
  const headless = browser.runHeadless(gameDir, browser.headlessScript(v.steps), snaps,
                                       {OVATIUM_AUDIO: 'none', OVATIUM_OPTIONS: options, ...env}, ['-']);
  if (headless.code !== 3) return [`${v.name}: the headless run ended with code ${headless.code}: ${headless.stderr}`];
  await page.goto(url);
  for (const [name, input] of v.steps) {
    const expected = toRgba(readPalettePng(path.join(snaps, name + '.png')));
    const result = await browser.waitForCanvas(page, expected, stepMs, path.join(dir, name + '-web.png'));
    if (!result.same) {
      return [`${v.name}/${name}: ${result.differ} pixels differ, the first at (${result.first.x}, ` +
              `${result.first.y}); the canvas is in ${name}-web.png`];
    }
    console.log(`ok ${v.name}/${name}`);
    if (input) await browser.act(page, cdp, input);
  }
  return [];
}

async function main() {
  const chromium = await browser.launch();
  if (!chromium) {
    console.log('SKIP: no Chromium');
    process.exit(77);
  }
  fs.rmSync(workDir, {recursive: true, force: true});
  const options = path.join(workDir, 'options');   // the headless game's kudora.ini
  const server = await browser.serve(webDir);
  const failures = [];
  try {
    const page = await chromium.newPage();
    await page.setViewport({width: 1400, height: 1000});
    const cdp = await page.target().createCDPSession();
    page.on('pageerror', (e) => failures.push('page error: ' + e.message));
    // The first visit ends in a board game, and leaving one asks first: the player leaves.
    page.on('dialog', (d) => d.accept());
    const url = server.url + 'index.html?' + new URLSearchParams(env).toString() + '&args=-';
    for (const v of visits) {
      const lost = await visit(v, page, cdp, url, options);
      failures.push(...lost);
      if (lost.length) break;
      if (v.name === 'first') {
        const kept = await page.evaluate(() => window.localStorage.getItem('ovatium/kudora.ini'));
        const saved = fs.readFileSync(path.join(options, 'kudora.ini'), 'latin1');
        if (kept !== saved) failures.push(`the page keeps ${JSON.stringify(kept)}, the headless game ${JSON.stringify(saved)}`);
        else console.log('ok the page keeps the options as the headless game writes its kudora.ini');
      }
    }
  } finally {
    server.stop();
    await chromium.close();
  }
  for (const f of failures) console.log('FAIL: ' + f);
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.log('FAIL: ' + (e.stack || e));
  process.exit(1);
});
