// SPDX-License-Identifier: GPL-2.0-or-later
// The phone's side of an Ovatium party: join a seat with the room code and a name, then
// show what the big screen shows of the board game and offer this seat's own actions
// (roll, answer, OK, play again) when the game waits for them. Everything the other
// phones typed reaches this page as text and is shown as text, never as markup.
'use strict';

const Colours = ['--red', '--blue', '--yellow', '--green', '--violet'];
const $ = (id) => document.getElementById(id);
const storeKey = 'ovatium-party:' + location.host;
const params = new URLSearchParams(location.search);

let socket = null;
let seat = 0;
let state = null;
let chosenSeat = 0;
let sentFor = -1;          // the wait this phone already acted on: one tap a wait
let kicked = false;        // the seat was opened on another phone: no coming back by itself
let retry = 0;
let retryTimer = 0;
let lastHeard = 0;

function kept() {
  try { return JSON.parse(localStorage.getItem(storeKey) || 'null'); } catch (e) { return null; }
}
function keep(value) {
  try {
    if (value) localStorage.setItem(storeKey, JSON.stringify(value));
    else localStorage.removeItem(storeKey);
  } catch (e) { /* private mode: the seat lasts as long as the page */ }
}

function el(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

function send(text) {
  if (socket && socket.readyState === WebSocket.OPEN) socket.send(text);
}

function connect() {
  clearTimeout(retryTimer);
  if (kicked || document.hidden) return;
  if (socket && socket.readyState <= WebSocket.OPEN) return;
  const ws = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/party');
  socket = ws;
  ws.onopen = () => {
    retry = 0;
    lastHeard = Date.now();
    $('link').textContent = 'connected';
    $('link').classList.add('live');
    const mine = kept();
    if (mine && mine.token) send('back ' + mine.token);
  };
  ws.onmessage = (event) => {
    lastHeard = Date.now();
    let m;
    try { m = JSON.parse(event.data); } catch (e) { return; }
    if (m.t === 'state') { state = m; render(); }
    else if (m.t === 'joined') joined(m);
    else if (m.t === 'refused') refused(m.why);
  };
  ws.onclose = () => {
    if (socket !== ws) return;
    socket = null;
    $('link').textContent = kicked ? 'closed' : 'reconnecting';
    $('link').classList.remove('live');
    if (kicked || document.hidden) return;
    // Soon at first, then every few seconds: a phone back from a lock finds its seat again.
    retryTimer = setTimeout(connect, Math.min(3000, 300 * 2 ** retry++));
  };
}

function joined(m) {
  seat = m.seat;
  const room = ($('code').value || params.get('room') || '').toUpperCase();
  keep({ token: m.token, room: room, name: m.name });
  $('why').textContent = '';
  render();
}

function refused(why) {
  const says = {
    code: 'That room code is not this game’s. It is on the big screen.',
    taken: 'Someone took that seat just now: pick another.',
    seated: 'This phone has a seat already.',
    busy: 'Too many wrong codes: wait a minute and try again.',
    token: '',
    elsewhere: 'Your seat was opened on another phone or tab.',
  };
  if (why === 'token') { keep(null); seat = 0; }
  if (why === 'elsewhere') { kicked = true; seat = 0; }
  $('why').textContent = says[why] !== undefined ? says[why] : '';
  if (why === 'elsewhere') { $('turn').textContent = says.elsewhere; $('stage').replaceChildren(); }
  render();
}

function act(action) {
  if (!state || state.serial === sentFor) return;
  sentFor = state.serial;
  send('do ' + state.serial + ' ' + action);
  render();
}

function button(label, action, className) {
  const b = el('button', className || 'big', label);
  b.type = 'button';
  b.dataset.action = action;
  b.disabled = state.serial === sentFor;
  b.addEventListener('click', () => act(action));
  return b;
}

function nameOf(p) {
  const n = state.board.names[p - 1];
  return n || 'Player ' + p;
}

function renderJoin() {
  $('join').hidden = false;
  $('play').hidden = true;
  const code = $('code');
  if (!code.value) code.value = (params.get('room') || (kept() || {}).room || '').toUpperCase();
  const seats = $('seats');
  seats.querySelectorAll('button').forEach((b) => b.remove());
  for (let s = 1; s <= 4; s++) {
    const info = state ? state.seats[s - 1] : { name: '', phone: false };
    const b = el('button', 'seat', info.name ? s + ' · ' + info.name : 'Seat ' + s);
    b.type = 'button';
    b.dataset.seat = s;
    b.disabled = info.phone;
    b.setAttribute('aria-pressed', String(chosenSeat === s));
    b.addEventListener('click', () => { chosenSeat = s; renderJoin(); });
    seats.append(b);
  }
  if (chosenSeat && state && state.seats[chosenSeat - 1].phone) chosenSeat = 0;
}

function questionCard(q, mine) {
  const card = el('div', 'card');
  if (q.colour >= 1 && q.colour <= 5) card.style.setProperty('--c', 'var(' + Colours[q.colour - 1] + ')');
  card.append(el('p', 'category', q.category));
  card.append(el('p', '', q.lines[0]));
  if (q.lines[1]) card.append(el('p', '', q.lines[1]));
  const stage = [card];
  if (q.tf) {
    stage.push(el('p', 'statement', 'Answer: ' + q.choices[0]));
    if (mine) stage.push(button('True', 'true'), button('False', 'false'));
  } else {
    for (let i = 0; i < 4; i++) {
      if (mine) {
        const b = button('', 'answer ' + (i + 1), 'choice');
        b.append(el('b', '', String(i + 1)), el('span', '', q.choices[i]));
        stage.push(b);
      } else {
        stage.push(el('p', '', (i + 1) + '. ' + q.choices[i]));
      }
    }
  }
  return stage;
}

function renderStage() {
  const b = state.board;
  const stage = [];
  let turn = '';
  const playing = state.playing && b.count > 0;
  const myTurn = playing && b.turn === seat && seat <= b.count;
  if (playing) turn = myTurn ? 'Your turn' : nameOf(b.turn) + '’s turn';
  if (state.naming) {
    stage.push(el('p', 'note', 'The names are going in on the big screen…'));
  } else if (state.wait === 'menu') {
    turn = 'The main menu';
    stage.push(button('Start the board game', 'start'));
  } else if (state.wait === 'playercount') {
    turn = 'How many players?';
    for (let n = 1; n <= 4; n++) stage.push(button(String(n), 'count ' + n, 'big'));
  } else if (state.wait === 'board') {
    if (myTurn) stage.push(button('Roll', 'roll', 'big roll'));
    else stage.push(el('p', 'note', 'Waiting for ' + nameOf(b.turn) + ' to roll'));
  } else if (state.wait === 'question') {
    const mine = state.value === seat;
    turn = mine ? 'Your question' : nameOf(state.value) + ' is answering';
    stage.push(...questionCard(state.question, mine));
  } else if (state.wait === 'verdict') {
    const right = state.value === 1;
    const box = el('div', 'verdict ' + (right ? 'right' : 'wrong'));
    box.append(el('div', '', state.text));
    // The big screen names the right box by its number: the phone adds its text.
    const box2 = state.text2 && /^[1-4]$/.test(state.text2) && !state.question.tf
      ? state.text2 + '. ' + state.question.choices[Number(state.text2) - 1] : state.text2;
    if (box2) box.append(el('div', '', box2));
    stage.push(box);
    if (myTurn) stage.push(button(state.value === 2 ? 'OK, roll again' : 'OK', 'ok'));
  } else if (state.wait === 'yesno' && b.winner) {
    turn = (b.winner === seat ? 'You' : nameOf(b.winner)) + ' won!';
    if (b.winner === seat) stage.push(button('Play again', 'yes', 'big roll'), button('No', 'no'));
    else stage.push(el('p', 'note', nameOf(b.winner) + ' chooses whether to play again'));
  } else if (state.wait === 'yesno') {
    stage.push(el('p', 'note', 'The big screen asks: ' + state.text.trim()));
  } else if (state.wait === 'prompt' || state.wait === 'setup') {
    stage.push(el('p', 'note', 'The big screen is being set up'));
  } else {
    stage.push(el('p', 'note', playing ? 'The big screen is busy…' : 'Waiting for the big screen'));
  }
  $('turn').textContent = turn;
  $('stage').replaceChildren(...stage);
}

function renderScores() {
  const b = state.board;
  const rows = [];
  if (state.playing) {
    for (let p = 1; p <= b.count; p++) {
      const row = el('div', 'score' + (b.turn === p ? ' now' : ''));
      const dot = el('span', 'seat-dot p' + p, String(p));
      const who = el('span', 'who', nameOf(p) + (p === seat ? ' (you)' : ''));
      if (!state.seats[p - 1].phone) who.append(el('span', 'away', state.seats[p - 1].name ? ' · phone away' : ' · big screen'));
      row.append(dot, who);
      for (let c = 0; c < 5; c++) {
        const piece = el('span', 'piece' + (b.pieces[p - 1][c] ? ' won' : ''));
        piece.style.setProperty('--c', 'var(' + Colours[c] + ')');
        piece.title = b.categories[c];
        row.append(piece);
      }
      rows.push(row);
    }
  }
  $('scores').replaceChildren(...rows);
}

function render() {
  if (!seat) {
    if (!kicked) renderJoin();
    return;
  }
  $('join').hidden = true;
  $('play').hidden = false;
  const me = $('me');
  me.hidden = false;
  me.className = 'seat-dot p' + seat;
  me.textContent = String(seat);
  if (!state) return;
  $('title').textContent = state.seats[seat - 1].name || 'Seat ' + seat;
  renderStage();
  renderScores();
}

$('join').addEventListener('submit', (event) => {
  event.preventDefault();
  const code = $('code').value.trim().toUpperCase();
  const name = $('name').value.trim();
  if (!/^[A-Z]{4}$/.test(code)) { $('why').textContent = 'The room code is four letters.'; return; }
  if (!chosenSeat) { $('why').textContent = 'Pick a seat.'; return; }
  if (!/^[ -~]{1,12}$/.test(name)) { $('why').textContent = 'A name of up to 12 plain letters, digits or signs.'; return; }
  $('why').textContent = '';
  send('join ' + code + ' ' + chosenSeat + ' ' + name);
});

// A locked screen or a tab in the background lets its connection go; back in view the
// page finds its seat again at once. A connection that has gone quiet is replaced.
function drop() {
  const old = socket;
  socket = null;   // its close, whenever it comes, is no news
  if (old) old.close();
  $('link').textContent = 'reconnecting';
  $('link').classList.remove('live');
}

document.addEventListener('visibilitychange', () => {
  if (document.hidden) {
    drop();
  } else {
    retry = 0;
    connect();
  }
});
window.addEventListener('pageshow', () => connect());
window.addEventListener('online', () => { retry = 0; connect(); });
setInterval(() => {
  if (!socket || socket.readyState !== WebSocket.OPEN) return;
  if (Date.now() - lastHeard > 25000) { drop(); connect(); return; }
  if (Date.now() - lastHeard > 10000) send('ping');
}, 5000);

render();
connect();
