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
    audio: null,      // {context, node, analyser, pausedForSilence, blocksWithSound, kind}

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
  // device) and an analyser the page can measure it with. In a secure context (https,
  // localhost) an AudioWorklet plays on the browser's audio thread and asks the page for
  // the next block as its queue runs low; elsewhere, where a page may have no worklet, a
  // ScriptProcessorNode asks for each block itself. web_sound.cpp mixes every block. A
  // browser starts a context only after a gesture on the page; until then it waits, and
  // the page resumes it at the first one.
  $WebAudioProcessor: function() {
    // Runs in the worklet's own scope: a queue of blocks, played 128 frames at a time.
    class OvatiumOutput extends AudioWorkletProcessor {
      constructor(options) {
        super();
        this.blocks = [];
        this.at = 0;
        this.queued = 0;
        this.asked = 0;
        this.low = options.processorOptions.lowFrames;
        this.port.onmessage = (e) => {
          if (this.asked > 0) this.asked--;
          if (e.data.length) {
            this.blocks.push(e.data);
            this.queued += e.data.length;
          }
        };
      }
      process(inputs, outputs) {
        const out = outputs[0][0];
        let n = 0;
        while (n < out.length && this.blocks.length) {
          const block = this.blocks[0];
          const take = Math.min(out.length - n, block.length - this.at);
          out.set(block.subarray(this.at, this.at + take), n);
          n += take;
          this.at += take;
          this.queued -= take;
          if (this.at === block.length) {
            this.blocks.shift();
            this.at = 0;
          }
        }
        out.fill(0, n);   // the page fell behind: a gap rather than a stall
        // One block asked for at a time, and another while the queue is short.
        if (this.queued + this.asked * this.low / 2 < this.low && this.asked < 2) {
          this.asked++;
          this.port.postMessage(0);
        }
        return true;
      }
    }
    registerProcessor('ovatium-output', OvatiumOutput);
  },

  ovatium_web_audio_open__deps: ['$Web', '$WebAudioProcessor'],
  ovatium_web_audio_open: function(rate, frames, buffer) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      // 'playback': the browser may take a larger buffer and wake its audio thread less
      // often; the game's sounds need no lower latency than its blocks already give.
      var context = new Context({sampleRate: rate, latencyHint: 'playback'});
      var analyser = context.createAnalyser();
      analyser.fftSize = 2048;
      var audio = {context: context, node: null, analyser: analyser, pausedForSilence: false, blocksWithSound: 0,
                   kind: null};
      // One block from the mixer, as floats; the output rests once the mix has been silent
      // a while (a running context costs the tab a few per cent of a core for nothing).
      var fill = function(out) {
        var n = Math.min(out.length, frames);
        var silent = _ovatium_web_sound_fill(buffer, n);
        var samples = HEAP16.subarray(buffer >> 1, (buffer >> 1) + n);
        var sound = false;
        for (var i = 0; i < n; i++) {
          out[i] = samples[i] / 32768;
          sound = sound || samples[i] !== 0;
        }
        if (sound) audio.blocksWithSound++;
        if (silent && context.state === 'running') {
          audio.pausedForSilence = true;
          context.suspend();
        }
      };
      var useWorklet = window.isSecureContext && context.audioWorklet && typeof AudioWorkletNode !== 'undefined';
      if (useWorklet) {
        audio.kind = 'worklet';
        var code = '(' + WebAudioProcessor.toString() + ')();';
        var url = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
        context.audioWorklet.addModule(url).then(function() {
          URL.revokeObjectURL(url);
          if (Web.audio !== audio) return;   // closed meanwhile
          var node = new AudioWorkletNode(context, 'ovatium-output', {
            numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1],
            processorOptions: {lowFrames: 2 * frames}});
          node.port.onmessage = function() {
            var block = new Float32Array(frames);
            fill(block);
            node.port.postMessage(block, [block.buffer]);
          };
          node.connect(analyser);
          audio.node = node;
        }, function() {});
      } else {
        audio.kind = 'script-processor';
        var node = context.createScriptProcessor(frames, 0, 1);
        node.onaudioprocess = function(e) { fill(e.outputBuffer.getChannelData(0)); };
        node.connect(analyser);
        audio.node = node;
      }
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
    if (audio.node) {
      if (audio.node.port) audio.node.port.onmessage = null;
      else audio.node.onaudioprocess = null;
      audio.node.disconnect();
    }
    audio.context.close();
    Web.audio = null;
  },
});
