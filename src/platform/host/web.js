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
    audio: null,      // {context, node, analyser, pausedForSilence, blocksWithSound, kind, feed, ...}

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
  // device; in Chromium that costs nothing measurable beside a context at the device's
  // rate). In a secure context (https, localhost) an AudioWorklet plays on the browser's
  // audio thread; elsewhere, where a page may have no worklet, a ScriptProcessorNode asks
  // for each block itself. web_sound.cpp mixes every block on the page's thread.
  //
  // What a running context costs is mostly how often the browser wakes its audio threads,
  // once for every device buffer: in the audio service, the page's output thread and the
  // worklet's. Asked for 'playback', Chromium takes 20 ms buffers, and a context playing
  // silence costs about 3.4% of a core; asked for 80 ms, half that, but a key's sound then
  // played about 0.25 s after the game made it (and the browser's output latency, three
  // such buffers, on top); 40 ms buffers cost a little more than 80 ms and halve both
  // (bench/web_latency.js measures them). Each block the page mixes is one device buffer
  // long; the worklet holds two and asks for another as soon as one has gone, so a sound
  // plays one to two blocks after it is mixed, and the device's own buffer later. Where
  // the page is cross-origin isolated (sw.js serves it so), the blocks go through a ring
  // in shared memory and the worklet only says when it runs low;
  // elsewhere each block is a message of its own, and goes back to the page, played, as
  // the question for the next: the browser spends about a third more that way. The FM
  // chip's emulation is most of what is left (docs/performance.md).
  //
  // The output rests once the mix has been silent a while, and a browser starts a context
  // only after a gesture on the page: until then it waits, and the page resumes it at the
  // first one.
  $WebAudioProcessor: function() {
    // Runs in the worklet's own scope, 128 frames at a time, several hundred times a
    // second: it copies sample by sample and makes no garbage, so that its thread has
    // nothing to collect.
    class OvatiumOutput extends AudioWorkletProcessor {
      constructor(options) {
        super();
        const o = options.processorOptions;
        this.block = o.blockFrames;
        this.left = 0;        // frames held after this quantum
        this.started = false;
        this.gaps = 0;        // quanta the page's blocks did not fill, once the first had come
        if (o.ring) {
          // Where the page has written to and the worklet read to, in frames; whether the
          // worklet has asked for more (the page clears it); the gaps. Then the samples.
          this.marks = new Int32Array(o.ring, 0, 4);
          this.ring = new Float32Array(o.ring, 16);
        } else {
          // The blocks the page sent, and the played ones, which go back to it as the
          // question for more (the page fills them again: no block is ever made twice).
          this.blocks = [];
          this.spent = [];
          this.at = 0;
          this.asked = 0;
          this.port.onmessage = (e) => {
            this.asked--;
            this.blocks.push(e.data);
            this.left += e.data.length;
          };
        }
      }
      fromRing(out) {
        const ring = this.ring, size = ring.length, marks = this.marks;
        const written = Atomics.load(marks, 0);
        let read = marks[1], n = 0;
        while (n < out.length && read !== written) {
          out[n++] = ring[read];
          read = read + 1 === size ? 0 : read + 1;
        }
        Atomics.store(marks, 1, read);
        this.left = (written - read + size) % size;
        return n;
      }
      fromBlocks(out) {
        let n = 0;
        while (n < out.length && this.blocks.length) {
          const block = this.blocks[0];
          let at = this.at;
          while (n < out.length && at < block.length) out[n++] = block[at++];
          this.at = at;
          if (at === block.length) {
            this.spent.push(this.blocks.shift());
            this.at = 0;
          }
        }
        this.left -= n;
        return n;
      }
      process(inputs, outputs) {
        const out = outputs[0][0];
        const played = this.ring ? this.fromRing(out) : this.fromBlocks(out);
        if (played > 0) this.started = true;
        if (played < out.length) {
          out.fill(0, played);   // the page fell behind: a gap rather than a stall
          if (this.started) this.gaps++;
        }
        // Two blocks held, and another asked for as soon as one has gone: the page has
        // a device buffer's time to answer before the next burst would run dry. The ring
        // keeps its own note of the question, so the page need not answer by message.
        if (this.ring) {
          this.marks[3] = this.gaps;
          if (this.left < 2 * this.block && Atomics.compareExchange(this.marks, 2, 0, 1) === 0) this.port.postMessage(0);
        } else if (this.left + this.asked * this.block < 2 * this.block && this.asked < 2) {
          this.asked++;
          const spent = this.spent.pop();
          this.port.postMessage({block: spent || null, gaps: this.gaps}, spent ? [spent.buffer] : []);
        }
        return true;
      }
    }
    registerProcessor('ovatium-output', OvatiumOutput);
  },

  ovatium_web_audio_open__deps: ['$Web', '$WebAudioProcessor'],
  ovatium_web_audio_open: function(rate, mostFrames, buffer) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      // Long enough that the audio threads wake 25 times a second rather than 50, short
      // enough that a chime still goes with the move that rang it.
      var DeviceSeconds = 0.04;
      var context = new Context({sampleRate: rate, latencyHint: DeviceSeconds});
      // A block is the device's buffer as the browser took it, in the context's frames;
      // never shorter than 2048 (41 ms), for a browser that says nothing or keeps to
      // short buffers whatever it is asked.
      var device = Math.round((context.baseLatency || 0) * rate) || 2048;
      var blockFrames = Math.max(2048, Math.min(mostFrames, device));
      var audio = {context: context, node: null, analyser: null, pausedForSilence: false,
                   blocksWithSound: 0, blockFrames: blockFrames, kind: null, feed: null, gaps: 0};
      // The web tests measure what the output plays (page.js asks for it on their behalf).
      var last = context.destination;
      if (Module.analyseSound) {
        audio.analyser = context.createAnalyser();
        audio.analyser.fftSize = 2048;
        audio.analyser.connect(context.destination);
        last = audio.analyser;
      }
      // One block from the mixer into out, as floats; the output rests once the mix has
      // been silent a while (a running context costs the tab a few per cent of a core for
      // nothing).
      var fill = function(out) {
        var n = Math.min(out.length, mostFrames);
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
        var shared = window.crossOriginIsolated && typeof SharedArrayBuffer !== 'undefined';
        audio.feed = shared ? 'ring' : 'messages';
        var code = '(' + WebAudioProcessor.toString() + ')();';
        var url = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
        context.audioWorklet.addModule(url).then(function() {
          URL.revokeObjectURL(url);
          if (Web.audio !== audio) return;   // closed meanwhile
          // Room for the two blocks the worklet may hold, and one more: the ring is never
          // full, so written == read means empty.
          var ring = shared ? new SharedArrayBuffer(16 + 4 * 3 * blockFrames) : null;
          var node = new AudioWorkletNode(context, 'ovatium-output', {
            numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1],
            processorOptions: {blockFrames: blockFrames, ring: ring}});
          if (shared) {
            var marks = new Int32Array(ring, 0, 4), samples = new Float32Array(ring, 16);
            var block = new Float32Array(blockFrames);
            node.port.onmessage = function() {
              var written = marks[0];
              while ((written - Atomics.load(marks, 1) + samples.length) % samples.length < 2 * blockFrames) {
                fill(block);
                var first = Math.min(blockFrames, samples.length - written);
                samples.set(block.subarray(0, first), written);
                samples.set(block.subarray(first), 0);
                written = (written + blockFrames) % samples.length;
                Atomics.store(marks, 0, written);
              }
              Atomics.store(marks, 2, 0);
              audio.gaps = Atomics.load(marks, 3);
            };
          } else {
            node.port.onmessage = function(e) {
              audio.gaps = e.data.gaps;
              var block = e.data.block || new Float32Array(blockFrames);
              fill(block);
              node.port.postMessage(block, [block.buffer]);
            };
          }
          node.connect(last);
          audio.node = node;
        }, function() {});
      } else {
        audio.kind = 'script-processor';
        // Its buffer must hold a whole device buffer, in a power of two.
        var size = 256;
        while (size < blockFrames && size * 2 <= mostFrames) size *= 2;
        audio.blockFrames = size;
        var node = context.createScriptProcessor(size, 0, 1);
        node.onaudioprocess = function(e) { fill(e.outputBuffer.getChannelData(0)); };
        node.connect(last);
        audio.node = node;
      }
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
