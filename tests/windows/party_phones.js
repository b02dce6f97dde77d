// SPDX-License-Identifier: GPL-2.0-or-later
// Party mode in the Windows edition under Wine: the headless Windows game on 127.0.0.1
// serves the phone page to two phones in headless Chromium on this side; they join with
// the room code from the address and type their names, start a two-player game, roll and
// answer a question, and a stranger's wrong room code joins nothing. The big screen must
// show what it would by clicks: every snapshot equals the desktop game's of the same game
// driven by clicks at the big screen. Ctrl+C (Wine's SIGINT) ends the run with 0.
// The desktop's own party check (tests/web/party.js) lends its helpers.
// Arguments: the Windows game's folder, the desktop game's folder, the Wine prefix, a
// scratch folder.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const path = require('path');
const {launch} = require('../web/browser');
const {clock, names, until, freePort, stranger, tap, phoneState, seatPhones, snapName, compareWithClicks} =
    require('../web/party');

const [windowsGame, desktopGame, prefix, work] = process.argv.slice(2).map((p) => path.resolve(p));
const wineRun = path.join(__dirname, '..', '..', 'windows', 'wine-run');
// A path as the Windows program sees it: on Wine's drive Z:, with backslashes.
const windowsPath = (p) => 'Z:' + p.replace(/\//g, '\\');
let failures = 0;
function fail(message) {
  console.log('FAIL: ' + message);
  failures++;
}
let game = null, stderr = '';

async function main() {
  fs.rmSync(work, {recursive: true, force: true});
  fs.mkdirSync(path.join(work, 'phones'), {recursive: true});
  // The welcome notice at the big screen, then a phone's action and a snapshot, again
  // and again, until the check ends the run.
  let script = 'key o\nsnap ' + snapName(0) + '\n';
  for (let n = 1; n <= 40; n++) script += 'phone\nsnap ' + snapName(n) + '\n';
  fs.writeFileSync(path.join(work, 'phones.script'), script);
  const port = await freePort();
  game = spawn(wineRun, [prefix, path.join(windowsGame, 'ovatium.exe'), '-'], {
    cwd: windowsGame,
    env: {...process.env, OVATIUM_VIDEO: 'headless', OVATIUM_AUDIO: 'none', OVATIUM_CLOCK: clock,
          OVATIUM_SCRIPT: windowsPath(path.join(work, 'phones.script')),
          OVATIUM_SNAPSHOTS: windowsPath(path.join(work, 'phones')),
          OVATIUM_PARTY: String(port), OVATIUM_PARTY_ADDRESS: '127.0.0.1'},
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  game.stderr.on('data', (d) => { stderr += d; });
  let gone = null;
  const ended = new Promise((resolve) => game.on('exit', (code, signal) => resolve(gone = {code, signal})));
  const join = await until('the join address', () => {
    if (gone) throw new Error('the Windows game ended with ' + JSON.stringify(gone) + ' before it listened');
    const m = /phones join at (http:\/\/127\.0\.0\.1:\d+\/\?room=([A-Z]{4}))/.exec(stderr);
    return m && {url: m[1], code: m[2]};
  });

  const browser = await launch();
  if (!browser) { console.log('SKIP: no Chromium'); game.kill('SIGKILL'); process.exit(77); }
  const phones = await seatPhones(browser, join, fail);
  const eve = await stranger(port);
  eve.ws.send('join ' + (join.code === 'ZZZZ' ? 'YYYY' : 'ZZZZ') + ' 3 Eve');
  await until('the wrong code refused', () => eve.heard.some((m) => m.t === 'refused' && m.why === 'code'));
  eve.ws.close();

  // The start, two players (the phones' names go in), a roll, whatever the square asks,
  // the first answer and its verdict; the first of a phone's choices each time.
  const actions = [];
  let namingAfter = -1;
  while (!actions.includes('ok')) {
    if (actions.length >= 30) throw new Error('no verdict after 30 actions: ' + actions.join(', '));
    const {i, s} = await until('a phone with something to do', async () => {
      for (let i = 0; i < phones.length; i++) {
        const s = await phoneState(phones[i]);
        if (s.actions.length) return {i, s};
      }
      return null;
    });
    const action = s.actions.includes('count 2') ? 'count 2' : s.actions[0];
    await tap(phones[i], 'button[data-action="' + action + '"]');
    actions.push(action);
    if (action === 'count 2') namingAfter = actions.length - 1;
    await until('the snapshot after ' + action, () => fs.existsSync(path.join(work, 'phones', snapName(actions.length))));
    // and every phone showing the wait after it, not offering a tap the game has had.
    await until('the phones showing the wait after ' + action, async () => {
      for (const p of phones) if ((await phoneState(p)).serial <= s.serial) return false;
      return true;
    });
  }
  await browser.close();
  game.kill('SIGINT');
  const end = await ended;
  if (end.code !== 0) fail('Ctrl+C ended the Windows game with ' + JSON.stringify(end) + ':\n' + stderr);

  // The same game by clicks at the desktop game's big screen.
  const compared = compareWithClicks(desktopGame, work, actions, namingAfter, fail);
  if (!actions.includes('roll')) fail('no roll among ' + actions.join(', '));
  console.log('windows party: ' + actions.join(', ') + ' by phone; ' + compared + ' snapshots equal');
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.log('FAIL: ' + e.message + '\n' + stderr);
  if (game) game.kill('SIGKILL');
  process.exit(1);
});
