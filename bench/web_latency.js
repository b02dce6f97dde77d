// SPDX-License-Identifier: GPL-2.0-or-later
// How long after a key the web edition's speaker sound plays, measured in headless
// Chromium: the board of a two-player game with music off, and the die's first tick after
// "r". The page's analyser finds the tick's first sample among the last frames the output
// rendered; the context's output timestamp says when that frame reaches the device. Two
// cases: the output running (its rest after half a second of silence is held off, as
// while a song plays) and the output resting, woken by the tick; each through the
// AudioWorklet and, on a page without one, the ScriptProcessorNode. Several runs of each,
// min / median / max, from the key's event to the sound played (and to the sample
// rendered, before the browser's output latency; and to the block that carried it mixed).
// The game itself takes 200 ms of it: the Roll button's press (150 ms), then the die's
// first face (50 ms).
// Usage: node bench/web_latency.js WEB_DIR [RUNS]
'use strict';
const path = require('path');
const browser = require(path.join(__dirname, '..', 'tests', 'web', 'browser.js'));

const webDir = path.resolve(process.argv[2] || 'build-web');
const runs = Number(process.argv[3] || 10);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// One run: the page to the board, then "r"; the key's time and the tick's, in ms.
async function once(chromium, url, {worklet, running}) {
  const page = await chromium.newPage();
  try {
    await browser.analyseSound(page);
    await page.evaluateOnNewDocument((worklet, running) => {
      if (!worklet) delete window.AudioWorkletNode;
      if (running) AudioContext.prototype.suspend = function() { return Promise.resolve(); };
      addEventListener('keydown', (e) => {
        if (e.key === 'r' && !window.keyAt) window.keyAt = performance.now();
      }, true);
    }, worklet, running);
    const cdp = await page.target().createCDPSession();
    await page.goto(url + 'index.html?OVATIUM_CLOCK=12%3A00%3A00.00&OVATIUM_MOUSE=off&args=-%202%20t');
    await page.waitForFunction(() => performance.getEntriesByName('ovatium-first-screen').length > 0,
                               {timeout: 30000});
    for (const input of ['key KP0', 'key o', 'key KP3;key KP2;key KP2;key KP2;key KP4', 'key KP0']) {
      await browser.act(page, cdp, input);
      await sleep(800);
    }
    // The board; music off and nothing said for a while.
    await sleep(1500);
    await page.evaluate(() => {
      // The analyser's longest window, 0.66 s: a late look still sees where the tick began.
      const a = Module.audio;
      a.analyser.fftSize = 32768;
      const data = new Float32Array(a.analyser.fftSize);
      window.tick = null;
      window.mixed = null;
      const blocks = a.blocksWithSound, since = a.context.currentTime;
      const look = () => {
        if (window.mixed === null && a.blocksWithSound > blocks) window.mixed = performance.now();
        // Only the frames rendered since: a resting output's analyser still holds the
        // board's fanfare.
        const now = performance.now(), time = a.context.currentTime, stamp = a.context.getOutputTimestamp();
        a.analyser.getFloatTimeDomainData(data);
        const fresh = Math.round((time - since) * a.context.sampleRate);
        if (fresh <= 0) return;
        const from = Math.max(1, data.length - fresh);
        let first = from;
        while (first < data.length && data[first] === 0) first++;
        if (first === data.length) return;
        if (first === from && from === 1) first = 0;   // too late a look: no measurement
        const ago = (data.length - first) / a.context.sampleRate;   // seconds before the render position
        window.tick = {first, rendered: now - ago * 1000,
                       played: stamp.performanceTime + (time - ago - stamp.contextTime) * 1000,
                       kind: a.kind, feed: a.feed || null, frames: a.blockFrames || null,
                       base: a.context.baseLatency, output: a.context.outputLatency};
        clearInterval(window.looking);
      };
      window.looking = setInterval(look, 2);
    });
    await browser.act(page, cdp, 'key r');
    await page.waitForFunction(() => window.tick !== null, {timeout: 10000});
    const r = await page.evaluate(() => ({...window.tick, key: window.keyAt, mixed: window.mixed}));
    return {...r, toPlayed: r.played - r.key, toRendered: r.rendered - r.key, toMixed: r.mixed - r.key};
  } finally {
    await page.close();
  }
}

(async () => {
  const chromium = await browser.launch();
  if (!chromium) {
    console.error('no Chromium found');
    process.exit(1);
  }
  const server = await browser.serve(webDir);
  try {
    // A first visit installs the service worker; every later page is cross-origin isolated.
    const first = await chromium.newPage();
    await first.goto(server.url + 'index.html?args=-');
    await first.waitForFunction(() => performance.getEntriesByName('ovatium-first-screen').length > 0);
    await sleep(1000);
    await first.close();
    const cases = [{worklet: true, running: true}, {worklet: false, running: true},
                   {worklet: true, running: false}, {worklet: false, running: false}];
    const results = cases.map(() => []);
    const about = cases.map(() => null);
    for (let i = 0; i < runs; i++) {
      for (let c = 0; c < cases.length; c++) {
        const r = await once(chromium, server.url, cases[c]);
        if (r.first === 0) {
          console.error(`${JSON.stringify(cases[c])}: the window began with sound`, JSON.stringify(r));
          continue;
        }   // the tick's start fell before the analyser's window
        results[c].push(r);
        about[c] = r;
      }
    }
    const ms = (v) => v.toFixed(0) + ' ms';
    const spread = (v) => `min ${ms(Math.min(...v))}, median ${ms(median(v))}, max ${ms(Math.max(...v))}`;
    for (let c = 0; c < cases.length; c++) {
      const r = results[c], a = about[c];
      if (!a) {
        console.log(`| Web: key to sound, output ${cases[c].running ? 'running' : 'resting'} | | | no measurement |`);
        continue;
      }
      const via = a.kind === 'worklet' ? `AudioWorklet (${a.feed || 'messages'})` : 'ScriptProcessorNode';
      console.log(`| Web: key to sound, output ${cases[c].running ? 'running' : 'resting'}, ${via} | ${r.length} runs | | ` +
                  `played ${spread(r.map((x) => x.toPlayed))}; rendered ${spread(r.map((x) => x.toRendered))}; ` +
                  `mixed ${spread(r.map((x) => x.toMixed))}; ` +
                  `blocks of ${a.frames} frames, base latency ${ms(a.base * 1000)}, output latency ` +
                  `${ms(a.output * 1000)} |`);
    }
  } finally {
    await chromium.close();
    server.stop();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
