// SPDX-License-Identifier: GPL-2.0-or-later
// The web backend's side in the page (emcc --js-library): the canvas, the waits that hand
// the tab back to the browser, the pointer's look, full screen and the WebAudio output.
// web.cpp and web_sound.cpp call these; the page (web/index.html, web/page.js) owns the
// layout, the game's files and the end line, and hands in what it wants told through
// Module (onScreenShown, onPrompt, onBoardGame, toggleFullscreen, resumeAudioOnGesture).
mergeInto(LibraryManager.library, {
  $Web: {
    canvas: null,
    context: null,
    image: null,
    wake: null,       // ends the wait under way, when an input arrives
    audio: null,      // {context, node, analyser, pausedForSilence}

    screen: function() {
      if (!Web.canvas) {
        Web.canvas = document.getElementById('screen');
        Web.context = Web.canvas.getContext('2d', {alpha: false});
        Web.image = Web.context.createImageData(Web.canvas.width, Web.canvas.height);
      }
      return Web.canvas;
    },
  },

  // Copies a changed rectangle of the RGBA picture web.cpp keeps of the screen (as wide
  // as the canvas) onto the canvas: its rows into the image, its part of them on show.
  ovatium_web_present__deps: ['$Web'],
  ovatium_web_present: function(rgba, x, y, width, height) {
    var canvas = Web.screen();
    var rowBytes = canvas.width * 4;
    var from = y * rowBytes, to = (y + height) * rowBytes;
    if (x < 0 || y < 0 || x + width > canvas.width || y + height > canvas.height) return;
    Web.image.data.set(HEAPU8.subarray(rgba + from, rgba + to), from);
    Web.context.putImageData(Web.image, 0, 0, x, y, width, height);
    if (Module.onScreenShown) Module.onScreenShown();
  },

  // Where the canvas is shown in the window, in CSS pixels (left, top, width, height),
  // for turning event places into screen pixels.
  ovatium_web_canvas_rect__deps: ['$Web'],
  ovatium_web_canvas_rect: function(rect) {
    var r = Web.screen().getBoundingClientRect();
    HEAPF64[rect >> 3] = r.left;
    HEAPF64[(rect >> 3) + 1] = r.top;
    HEAPF64[(rect >> 3) + 2] = r.width;
    HEAPF64[(rect >> 3) + 3] = r.height;
  },

  // Hands the tab back to the browser for at most this long (Asyncify unwinds the
  // program's stack into the event loop and winds it back afterwards). An input ends the
  // wait early: web.cpp calls ovatium_web_wake from its event callbacks.
  ovatium_web_wait__deps: ['$Web', '$callUserCallback'],
  ovatium_web_wait: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      var over = false;
      var timer = setTimeout(done, milliseconds);
      function done() {
        if (over) return;
        over = true;
        clearTimeout(timer);
        Web.wake = null;
        // The program runs on from here; its end (exit) is the runtime's to handle.
        callUserCallback(wakeUp);
      }
      Web.wake = done;
    });
  },

  ovatium_web_wake__deps: ['$Web'],
  ovatium_web_wake: function() {
    // Not inside the event callback itself: the program resumes on a stack of its own.
    var wake = Web.wake;
    if (wake) setTimeout(wake, 0);
  },

  ovatium_web_cursor__deps: ['$Web'],
  ovatium_web_cursor: function(visible) {
    Web.screen().style.cursor = visible ? 'default' : 'none';
  },

  // A line editor waits for text (1) or no longer (0). The page gives a phone's keyboard
  // a way in and sends what is typed on, one character at a time.
  ovatium_web_prompt: function(open) {
    if (Module.onPrompt) Module.onPrompt(!!open, function(character) { _ovatium_web_typed(character); });
  },

  // A board game is under way (1) or over (0).
  ovatium_web_playing: function(playing) {
    if (Module.onBoardGame) Module.onBoardGame(!!playing);
  },

  // Called from inside a key event: the browser allows full screen only there.
  ovatium_web_toggle_fullscreen: function() {
    if (Module.toggleFullscreen) Module.toggleFullscreen();
  },

  // The sound output: a context at the mixer's own rate (the browser resamples for the
  // device), a processor node that has web_sound.cpp fill each block, and an analyser
  // the page can measure it with. A browser starts a context only after a gesture on the
  // page; until then it waits, and the page resumes it at the first one.
  ovatium_web_audio_open__deps: ['$Web'],
  ovatium_web_audio_open: function(rate, frames, buffer) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      var context = new Context({sampleRate: rate, latencyHint: 'interactive'});
      var node = context.createScriptProcessor(frames, 0, 1);
      var analyser = context.createAnalyser();
      analyser.fftSize = 2048;
      var audio = {context: context, node: node, analyser: analyser, pausedForSilence: false,
                   blocksWithSound: 0};
      node.onaudioprocess = function(e) {
        var out = e.outputBuffer.getChannelData(0);
        var n = Math.min(out.length, frames);
        var silent = _ovatium_web_sound_fill(buffer, n);
        var samples = HEAP16.subarray(buffer >> 1, (buffer >> 1) + n);
        var sound = false;
        for (var i = 0; i < n; i++) {
          out[i] = samples[i] / 32768;
          sound = sound || samples[i] !== 0;
        }
        if (sound) audio.blocksWithSound++;
        // A context that runs costs the tab a few per cent of a core even in silence:
        // it rests until the mixer has something to play again.
        if (silent && context.state === 'running') {
          audio.pausedForSilence = true;
          context.suspend();
        }
      };
      node.connect(analyser);
      analyser.connect(context.destination);
      Web.audio = audio;
      // What the page (and its tests) may look at.
      Module.audio = audio;
      if (context.state !== 'running' && Module.resumeAudioOnGesture) Module.resumeAudioOnGesture(context);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  ovatium_web_audio_wake__deps: ['$Web'],
  ovatium_web_audio_wake: function() {
    var audio = Web.audio;
    if (!audio || !audio.pausedForSilence) return;
    audio.pausedForSilence = false;
    audio.context.resume().catch(function() {});
  },

  ovatium_web_audio_close__deps: ['$Web'],
  ovatium_web_audio_close: function() {
    var audio = Web.audio;
    if (!audio) return;
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
    audio.context.close();
    Web.audio = null;
  },
});
