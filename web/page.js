// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the game: the command line from the address, the game's files, the
// layout (layout.js), the key hint, full screen, and the line that says the game has ended.
'use strict';

(function() {
  // The files the game reads from its folder (filled in by the build).
  const gameFiles = @GAME_FILES@;
  const folder = '/ovatium';
  // The build's version: every file is asked for by it (sw.js keeps them so).
  const version = new URL(document.currentScript.src).searchParams.get('v') || '';
  const versioned = (name) => name + '?v=' + version;

  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  // From disk the browser lets the page read none of its files: say what to do instead.
  if (location.protocol === 'file:') {
    status.textContent = 'Ovatium runs from a web server: make play-web, or any local web server ' +
                         'in this folder, then open its address.';
    return;
  }
  // Kept for play without a network, where the browser allows it (https, localhost).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  const fullscreenButton = document.getElementById('fullscreen');
  const consoleLines = [];

  // ?args=-%202%20t is the command line "ovatium - 2 t". A plus sign stays a plus sign:
  // it is the game's own argument for music.
  function queryValue(name) {
    for (const part of location.search.replace(/^\?/, '').split('&')) {
      const eq = part.indexOf('=');
      const key = eq < 0 ? part : part.slice(0, eq);
      if (decodeURIComponent(key) !== name) continue;
      try {
        return decodeURIComponent(eq < 0 ? '' : part.slice(eq + 1));
      } catch (e) {
        return null;
      }
    }
    return null;
  }
  const args = (queryValue('args') || '').split(' ').filter((a) => a !== '');

  // The host's settings are read from the environment; on a page, from parameters of
  // the same names (index.html?OVATIUM_MOUSE=off). Every OVATIUM_ parameter goes in: the
  // program's table of settings knows which of them a page takes and leaves the others.
  const environment = {};
  for (const part of location.search.replace(/^\?/, '').split('&')) {
    let name;
    try {
      name = decodeURIComponent(part.split('=')[0]);
    } catch (e) {
      continue;
    }
    if (!/^OVATIUM_[A-Z_]+$/.test(name)) continue;
    const value = queryValue(name);
    if (value !== null) environment[name] = value;
  }

  // The right button is the game's: no menu of the browser's over the screen.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // The key hint, until the player hides it (for good, where the browser keeps it).
  const keys = document.getElementById('keys');
  const touch = matchMedia('(pointer: coarse)').matches;
  const hints = touch
      ? ['Tap the screen for the keyboard when the game asks for text; Go ends it']
      : ['F11: full screen', 'Enter ends a typed line'];
  hints.push('"Yes" to Sound Blaster plays the music', 'Underlined letters are keys');
  const keysText = document.getElementById('keys-text');
  hints.forEach((text, i) => {
    if (i) keysText.append(Object.assign(document.createElement('i'), {textContent: ' \u00b7 '}));
    keysText.append(Object.assign(document.createElement('span'), {textContent: text}));
  });
  // A browser may keep nothing for this page (a private window, storage switched off).
  const stored = {
    get: (key) => { try { return localStorage.getItem(key); } catch (e) { return null; } },
    set: (key, value) => { try { localStorage.setItem(key, value); } catch (e) { /* kept for this visit */ } },
  };
  if (stored.get('ovatium-keys-hint') === 'hidden') keys.dataset.off = '1';
  const layout = OvatiumLayout(canvas, {fullscreen: fullscreenButton, keys, turn: document.getElementById('turn'),
                                        safe: document.getElementById('safe')});
  document.getElementById('keys-off').addEventListener('click', (e) => {
    e.currentTarget.blur();
    keys.dataset.off = '1';
    stored.set('ovatium-keys-hint', 'hidden');
    layout.fit();
  });
  if (!document.fullscreenEnabled) fullscreenButton.dataset.off = '1';
  layout.fit();

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      // A phone turns to landscape in full screen where it can.
      document.documentElement.requestFullscreen().then(() => {
        if (touch && screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(() => {});
    }
  }
  fullscreenButton.addEventListener('click', () => {
    fullscreenButton.blur();   // keys belong to the game, not to the button
    toggleFullscreen();
  });

  // Browsers start sound only after a gesture on the page. Once the output has run, the
  // sound device starts and stops it itself (it rests while the game is silent).
  function resumeAudioOnGesture(context) {
    const gestures = ['pointerdown', 'pointerup', 'keydown', 'touchend'];
    const resume = () => {
      context.resume().then(() => {
        if (context.state !== 'running' && context.state !== 'suspended') return;
        for (const type of gestures) window.removeEventListener(type, resume, true);
      }, () => {});
    };
    for (const type of gestures) window.addEventListener(type, resume, true);
  }

  function showEnd(text) {
    status.hidden = true;
    document.getElementById('endline').textContent = text;
    document.getElementById('console').textContent = consoleLines.join('\n');
    document.getElementById('end').hidden = false;
    document.getElementById('again').focus();
  }
  document.getElementById('again').addEventListener('click', () => location.reload());

  const files = Promise.all(gameFiles.map((name) =>
    fetch(versioned(name)).then((r) => {
      if (!r.ok) throw new Error(name + ': ' + r.status + ' ' + r.statusText);
      return r.arrayBuffer();
    }).then((data) => [name, new Uint8Array(data)])));

  const typing = OvatiumTyping(document.getElementById('typing'), canvas);
  const asksForHelp = args.length === 1 && (args[0] === '--help' || args[0] === '-h');
  function askBeforeLeaving(e) {
    e.preventDefault();
    e.returnValue = '';
  }

  let shown = false;
  window.Module = {
    arguments: args,
    thisProgram: 'ovatium',
    locateFile: (name) => versioned(name),
    print: (line) => { consoleLines.push(line); console.log(line); },
    printErr: (line) => { consoleLines.push(line); console.warn(line); },
    preRun: [() => {
      for (const [name, value] of Object.entries(environment)) ENV[name] = value;
      addRunDependency('game files');
      files.then((list) => {
        FS.mkdir(folder);
        for (const [name, data] of list) FS.writeFile(folder + '/' + name, data);
        FS.chdir(folder);
        removeRunDependency('game files');
      }, (error) => {
        showEnd('The game\'s files could not be loaded (' + error.message + ').');
      });
    }],
    onScreenShown: () => {
      if (shown) return;
      shown = true;
      status.hidden = true;
      performance.mark('ovatium-first-screen');
    },
    onExit: (code) => {
      if (code === 0 && asksForHelp) showEnd('What this page takes:');
      else showEnd(code === 0 ? 'The game is over.' : 'The game ended with exit code ' + code + '.');
    },
    onAbort: (what) => {
      showEnd('The game stopped: ' + what);
    },
    onPrompt: typing.prompt,
    // Leaving the page (a reload, another address, the tab closed) during a board game
    // asks first; anywhere else it does not.
    boardGame: false,
    onBoardGame: (playing) => {
      window.Module.boardGame = playing;
      if (playing) window.addEventListener('beforeunload', askBeforeLeaving);
      else window.removeEventListener('beforeunload', askBeforeLeaving);
    },
    toggleFullscreen: toggleFullscreen,
    resumeAudioOnGesture: resumeAudioOnGesture,
    // The web tests set this before the page loads to measure what the output plays.
    analyseSound: window.ovatiumAnalyseSound === true,
  };

  const program = document.createElement('script');
  program.src = versioned('ovatium.js');
  program.async = true;
  document.body.append(program);
})();
