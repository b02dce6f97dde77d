// SPDX-License-Identifier: GPL-2.0-or-later
// Party mode played by two phones in headless Chromium against the headless game on
// 127.0.0.1: both join with the room code and type their names, then play a whole
// two-player game to a win and "play again" by phone alone. On the way a phone reloads in
// the middle of a turn, the other's screen locks and wakes, and a stranger's connection
// sends another seat's answer, a wrong room code, garbage, an oversize frame and a flood.
// None of it may change the big screen: every snapshot after a phone's action must equal
// the snapshot of the same game driven by clicks and keys at the big screen.
// Arguments: the game's folder and a scratch folder.
'use strict';
const {spawn, spawnSync} = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const WebSocket = require('ws');
const puppeteer = require('puppeteer-core');
const {launch} = require('./browser');

const gameDir = path.resolve(process.argv[2]);
const work = path.resolve(process.argv[3]);
const stepMs = Number(process.env.OVATIUM_PARTY_STEP_MS || 60000);
const clock = '19:07:53.21';
const names = ['Ann', 'Bob'];
let failures = 0;
function fail(message) {
  console.log('FAIL: ' + message);
  failures++;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, test, ms = stepMs) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
    await sleep(20);
  }
}

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const port = s.address().port;
      s.close(() => resolve(port));
    });
  });
}

// The input at the big screen that does what each phone action does.
const ClickFor = {
  'start': ['click 115 465'],
  'count 2': ['click 270 292'],
  'roll': ['click 158 347'],
  'answer 1': ['click 165 350'], 'answer 2': ['click 233 350'],
  'answer 3': ['click 310 350'], 'answer 4': ['click 385 350'],
  'true': ['click 233 350'], 'false': ['click 310 350'],
  'ok': ['click 322 438'],
  'yes': ['click 208 285'],
};
// Typing the names in at the big screen: SetUp, Players, each name, OK.
const Naming = ['click 233 347', 'click 140 372', 'type Ann', 'key Enter', 'type Bob', 'key Enter',
                'click 300 372'];

// A stranger on the party's socket: it says what it is told and notes how it ends.
function stranger(port) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket('ws://127.0.0.1:' + port + '/party');
    const s = {ws, heard: [], closed: false, state: null};
    ws.on('message', (d) => {
      const m = JSON.parse(String(d));
      if (m.t === 'state') s.state = m;
      else s.heard.push(m);
    });
    ws.on('close', () => {
      s.closed = true;
      reject(new Error('the stranger was turned away'));   // nothing once it was let in
    });
    ws.on('error', () => {});
    ws.on('open', () => resolve(s));
    setTimeout(() => reject(new Error('the stranger could not connect')), stepMs);
  });
}

// A tap on the page's element (the page draws its buttons afresh with every state, so a
// tap is aimed at the one there now).
async function tap(page, selector) {
  const hit = await page.evaluate((sel) => {
    const e = document.querySelector(sel);
    if (!e || e.disabled) return false;
    e.click();
    return true;
  }, selector);
  if (!hit) throw new Error('nothing to tap at ' + selector);
}

async function phoneState(page) {
  return page.evaluate(() => {
    const buttons = [...document.querySelectorAll('button[data-action]')];
    return {
      seated: !document.getElementById('play').hidden,
      title: document.getElementById('title').textContent,
      actions: buttons.filter((b) => !b.disabled).map((b) => b.dataset.action),
      turn: document.getElementById('turn').textContent,
      link: document.getElementById('link').textContent,
      serial: typeof state !== 'undefined' && state ? state.serial : -1,   // the wait it shows
    };
  });
}

const snapName = (n) => String(n).padStart(4, '0') + '.png';

// The same game driven at the big screen of the desktop game in GAME: the phones' actions
// as the clicks and keys they stand for, with the names typed there, and a snapshot after
// each in WORK/clicks; each set beside the phones' run's in WORK/phones. Returns how many
// are equal, up to the first that is not (which goes to the caller's fail).
function compareWithClicks(game, work, actions, namingAfter, fail) {
  let clicks = 'key o\nsnap ' + snapName(0) + '\n';
  actions.forEach((a, n) => {
    clicks += ClickFor[a].join('\n') + '\n';
    if (n === namingAfter) clicks += Naming.join('\n') + '\n';
    clicks += 'snap ' + snapName(n + 1) + '\n';
  });
  fs.mkdirSync(path.join(work, 'clicks'), {recursive: true});
  fs.writeFileSync(path.join(work, 'clicks.script'), clicks);
  const run = spawnSync(path.join(game, 'ovatium'), ['-'], {
    cwd: game, encoding: 'utf8', timeout: 300000,
    env: {...process.env, OVATIUM_VIDEO: 'headless', OVATIUM_AUDIO: 'none', OVATIUM_CLOCK: clock,
          OVATIUM_SCRIPT: path.join(work, 'clicks.script'), OVATIUM_SNAPSHOTS: path.join(work, 'clicks')},
  });
  if (run.status !== 3) fail('the clicks\' run ended with ' + run.status + ': ' + run.stderr);
  let same = 0;
  for (let n = 0; n <= actions.length; n++) {
    const phone = fs.readFileSync(path.join(work, 'phones', snapName(n)));
    if (!phone.equals(fs.readFileSync(path.join(work, 'clicks', snapName(n))))) {
      fail('snapshot ' + snapName(n) + ' (after ' + (actions[n - 1] || 'the welcome') + ') differs from the clicks\'');
      break;
    }
    same++;
  }
  return same;
}

// The phones, one for each name: each in a browser of its own (its own storage) opens the
// join address, finds the room code filled in, takes its seat and types its name. Faults
// go to the caller's fail.
async function seatPhones(browser, join, fail) {
  const phones = [];
  for (let seat = 1; seat <= names.length; seat++) {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.emulate(puppeteer.KnownDevices['Pixel 5']);
    page.on('pageerror', (e) => fail('phone ' + seat + ': ' + e.message));
    await page.goto(join.url);
    const code = await until('the join form', () => page.$eval('#code', (e) => e.value).catch(() => ''));
    if (code !== join.code) fail('the room code "' + code + '" is not ' + join.code + ' from the address');
    await tap(page, 'button.seat[data-seat="' + seat + '"]');
    await page.type('#name', names[seat - 1]);
    await tap(page, '#go');
    await until('phone ' + seat + ' seated', async () => (await phoneState(page)).seated);
    phones.push(page);
  }
  return phones;
}

async function main() {
  fs.rmSync(work, {recursive: true, force: true});
  fs.mkdirSync(path.join(work, 'phones'), {recursive: true});
  fs.mkdirSync(path.join(work, 'clicks'), {recursive: true});
  const port = await freePort();
  // The phones' run: the welcome notice at the big screen, then a phone's action and a
  // snapshot, again and again; the test ends it with SIGTERM when the game is won.
  let script = 'key o\nsnap ' + snapName(0) + '\n';
  for (let i = 1; i <= 1500; i++) script += 'phone\nsnap ' + snapName(i) + '\n';
  fs.writeFileSync(path.join(work, 'phones.script'), script);
  const game = spawn(path.join(gameDir, 'ovatium'), ['-'], {
    cwd: gameDir,
    env: {...process.env, OVATIUM_VIDEO: 'headless', OVATIUM_AUDIO: 'none', OVATIUM_CLOCK: clock,
          OVATIUM_SCRIPT: path.join(work, 'phones.script'), OVATIUM_SNAPSHOTS: path.join(work, 'phones'),
          OVATIUM_PARTY: String(port), OVATIUM_PARTY_ADDRESS: '127.0.0.1'},
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  game.stderr.on('data', (d) => { stderr += d; });
  global.gameErr = () => stderr;
  const ended = new Promise((resolve) => game.on('exit', (code, signal) => resolve({code, signal})));
  const join = await until('the join address', () => {
    const m = /phones join at (http:\/\/127\.0\.0\.1:\d+\/\?room=([A-Z]{4}))/.exec(stderr);
    return m && {url: m[1], code: m[2]};
  }, stepMs);

  const browser = await launch();
  if (!browser) { console.log('SKIP: no Chromium'); process.exit(77); }
  const phones = await seatPhones(browser, join, fail);
  // A phone may not take a seat that has one; nor a stranger with the wrong code.
  const eve = await stranger(port);
  eve.ws.send('join ' + (join.code === 'ZZZZ' ? 'YYYY' : 'ZZZZ') + ' 3 Eve');
  await until('the wrong code refused', () => eve.heard.some((m) => m.t === 'refused' && m.why === 'code'), stepMs);
  eve.ws.send('join ' + join.code + ' 1 Eve');
  await until('a taken seat refused', () => eve.heard.some((m) => m.t === 'refused' && m.why === 'taken'), stepMs);
  eve.ws.send('join ' + join.code + ' 3 Eve');
  await until('the stranger seated', () => eve.heard.some((m) => m.t === 'joined' && m.seat === 3), stepMs);

  const actions = [];
  let namingAfter = -1, reloaded = false, locked = false, hostile = false, won = false;
  let pick = 7;   // the phones' answers: a fixed sequence, so a run can be repeated
  while (!won) {
    if (actions.length > 1400) throw new Error('no winner after 1400 actions');
    // The phone that has something to do, and what.
    const found = await until('a phone with something to do', async () => {
      for (let i = 0; i < phones.length; i++) {
        const s = await phoneState(phones[i]);
        if (s.actions.length) return {i, s};
      }
      return null;
    });
    let {i, s} = found;
    const page = phones[i];
    // Once, in the middle of a question: the answering phone reloads and must get its
    // seat (and its question) back.
    if (!reloaded && s.actions.some((a) => a.startsWith('answer'))) {
      reloaded = true;
      await page.reload();
      s = await until('the reloaded phone back on its seat', async () => {
        const again = await phoneState(page);
        return again.seated && again.actions.some((a) => a.startsWith('answer')) && again;
      });
      if (s.title !== names[i]) fail('the reloaded phone is on "' + s.title + '", not ' + names[i] + "'s seat");
    }
    // Once, when it is the other phone's turn to roll: its screen locks and wakes.
    if (!locked && s.actions.includes('roll')) {
      locked = true;
      const other = phones[1 - i];
      const visibility = (hidden) => other.evaluate((h) => {
        Object.defineProperty(document, 'hidden', {value: h, configurable: true});
        Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await visibility(true);
      await until('the locked phone away', () => eve.state && !eve.state.seats[1 - i].phone, stepMs);
      await visibility(false);
      await until('the woken phone back', () => eve.state && eve.state.seats[1 - i].phone, stepMs);
    }
    // Once, during a question: another seat's answer, garbage, a binary frame, an
    // oversize frame and a flood, each on its own connection; none may act.
    if (!hostile && s.actions.some((a) => a.startsWith('answer'))) {
      hostile = true;
      const serial = eve.state.serial;
      eve.ws.send('do ' + serial + ' answer 1');   // seat 3 answering seat ' + (i + 1) + "'s question"
      eve.ws.send('do ' + serial + ' roll');
      const garbage = await stranger(port);
      garbage.ws.send('\u0000\u0001 join ' + join.code);
      garbage.ws.send(Buffer.from([0xff, 0xfe, 0x00]));
      const big = await stranger(port);
      big.ws.send('do ' + serial + ' answer 1 ' + 'x'.repeat(5000));
      await until('the oversize frame closing its connection', () => big.closed, stepMs);
      const flood = await stranger(port);
      for (let n = 0; n < 400 && !flood.closed; n++) flood.ws.send('ping');
      await until('the flood closing its connection', () => flood.closed, stepMs);
      // Sixteen connections at most: more are turned away at once.
      const crowd = [];
      for (let n = 0; n < 20; n++) crowd.push(stranger(port).catch(() => null));
      const came = await Promise.all(crowd);
      const open = () => came.filter((c) => c && !c.closed).length;
      await until('the crowd beyond sixteen turned away', () => open() <= 16 - 3, stepMs).catch(() =>
          fail(open() + ' more connections were let in beside the phones and the stranger'));
      for (const c of came) if (c) c.ws.close();
      garbage.ws.close();
      await sleep(200);
      const after = await phoneState(page);
      if (after.actions.join() !== s.actions.join()) fail('the hostile frames changed what the phone may do');
    }
    const action = s.actions.length === 1 ? s.actions[0]
        : s.actions.includes('yes') ? 'yes'
        : s.actions.includes('count 2') ? 'count 2'
        : s.actions[(pick = (pick * 1103515245 + 12345) % 2147483648) % s.actions.length];
    await tap(page, 'button[data-action="' + action + '"]');
    actions.push(action);
    if (action === 'count 2') namingAfter = actions.length - 1;
    // Wait for the game to take it: the snapshot of this step is written.
    const snap = path.join(work, 'phones', snapName(actions.length));
    await until('the snapshot after ' + action, () => fs.existsSync(snap));
    // and for every phone to show the wait after it: a phone still showing the old one
    // would offer a tap the game has already had from another phone.
    await until('the phones showing the wait after ' + action, async () => {
      for (const p of phones) if ((await phoneState(p)).serial <= s.serial) return false;
      return true;
    });
    if (action === 'yes') won = true;
  }
  // The board after "play again": both phones see it, player 1 to roll.
  await until('the new game on the phones', async () => (await phoneState(phones[0])).actions.includes('roll'));
  for (const page of phones) await page.close();
  eve.ws.close();
  await browser.close();
  await sleep(200);
  game.kill('SIGTERM');
  const end = await ended;
  if (end.code !== 0) fail('the phones\' run ended with ' + JSON.stringify(end) + ':\n' + stderr);
  if (/token/.test(stderr)) fail('a token went to standard error');

  const same = compareWithClicks(gameDir, work, actions, namingAfter, fail);
  console.log(actions.length + ' phone actions (' + actions.filter((a) => a === 'roll').length +
              ' rolls), ' + same + ' snapshots equal to the clicks\' run');
  if (!reloaded || !locked || !hostile) fail('not every trial came up: reload ' + reloaded + ', lock ' + locked + ', hostile ' + hostile);
  console.log(failures ? failures + ' failed' : 'party: all checks passed');
  process.exit(failures ? 1 : 0);
}

// Run, not when another check takes its helpers (the module's exports, below).
if (require.main === module) main().catch((e) => {
  console.log('FAIL: ' + e.message + '\n' + (global.gameErr ? global.gameErr() : ''));
  process.exit(1);
});
// The Windows edition's party check (tests/windows/party_phones.js) plays with these too.
module.exports = {clock, names, until, freePort, stranger, tap, phoneState, seatPhones, snapName, compareWithClicks};
