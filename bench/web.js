// SPDX-License-Identifier: GPL-2.0-or-later
// The web edition's budgets, measured in headless Chromium over the project's own server:
// everything the page downloads (gzip -9 of each file it fetched, as a server that
// compresses would send it; budget 1.5 MB), the time from navigation to the first screen
// drawn (budget 1.5 s; several loads, min / median / max), and the CPU the tab's processes
// spend while the game waits on its main menu, three times 10 s (budget 1% of a core;
// music off); with music, through the AudioWorklet and the ScriptProcessorNode in turn,
// beside what a running context playing silence costs the browser (budget 2%), and once
// the menu's song has ended (budget 1%).
// Prints one Markdown table row a measurement.
// Usage: node bench/web.js WEB_DIR [LOADS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const browser = require(path.join(__dirname, '..', 'tests', 'web', 'browser.js'));

const webDir = path.resolve(process.argv[2] || 'build-web');
const loads = Number(process.argv[3] || 7);
const idleSeconds = 10;

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// CPU seconds (user and system) of a process and all its descendants, from /proc.
function treeCpuSeconds(rootPid) {
  const ticks = Number(require('child_process').execSync('getconf CLK_TCK').toString().trim());
  const children = new Map();
  const cpu = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch (e) {
      continue;   // ended meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const parent = Number(fields[1]);
    cpu.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(entry));
  }
  let total = 0;
  const stack = [rootPid];
  while (stack.length) {
    const pid = stack.pop();
    total += cpu.get(pid) || 0;
    stack.push(...(children.get(pid) || []));
  }
  return total / ticks;
}

async function firstScreen(chromium, url) {
  const page = await chromium.newPage();
  await page.setCacheEnabled(false);
  await page.goto(url + 'index.html?args=-');
  await page.waitForFunction(() => performance.getEntriesByName('ovatium-first-screen').length > 0,
                             {timeout: 30000});
  const result = await page.evaluate(() => ({
    ms: performance.getEntriesByName('ovatium-first-screen')[0].startTime,
    files: [location.pathname].concat(performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname)),
  }));
  await page.close();
  return result;
}

(async () => {
  const chromium = await browser.launch();
  if (!chromium) {
    console.error('no Chromium found');
    process.exit(1);
  }
  const server = await browser.serve(webDir);
  const rows = [];
  try {
    // Download size: every file the page fetched, compressed.
    const times = [];
    let files = [];
    for (let i = 0; i < loads; i++) {
      const r = await firstScreen(chromium, server.url);
      times.push(r.ms);
      files = r.files;
    }
    let raw = 0, packed = 0;
    const names = [...new Set(files.map((p) => (p === '/' ? '/index.html' : p)))];
    for (const name of names) {
      const data = fs.readFileSync(path.join(webDir, decodeURIComponent(name)));
      raw += data.length;
      packed += zlib.gzipSync(data, {level: 9}).length;
    }
    const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
    rows.push(`| Web: download | | | ${names.length} files, ${mb(raw)}, ${mb(packed)} with gzip; ` +
              `budget 1.5 MB (${(packed / 1.5e6 * 100).toFixed(0)}% of it) |`);
    const s = (ms) => (ms / 1000).toFixed(3) + ' s';
    rows.push(`| Web: first screen | ${s(median(times))} | | min ${s(Math.min(...times))}, median ` +
              `${s(median(times))}, max ${s(Math.max(...times))} of ${loads} loads; budget 1.5 s ` +
              `(median ${(median(times) / 1500 * 100).toFixed(0)}% of it) |`);

    // Idle: the main menu with music off, the tab left alone; in turn with a blank page in
    // the same browser, whose share is what Chromium spends by itself.
    const openMenu = async () => {
      const page = await chromium.newPage();
      await page.goto(server.url + 'index.html?args=-');
      await page.waitForFunction(() => performance.getEntriesByName('ovatium-first-screen').length > 0);
      await page.keyboard.press('o');   // the welcome notice's OK: the main menu waits
      // The browser finishes compiling the program's optimised code in the background.
      await new Promise((r) => setTimeout(r, 5000));
      return page;
    };
    const pid = chromium.process().pid;
    const measure = async () => {
      const before = treeCpuSeconds(pid);
      const start = Date.now();
      await new Promise((r) => setTimeout(r, idleSeconds * 1000));
      return (treeCpuSeconds(pid) - before) / ((Date.now() - start) / 1000) * 100;
    };
    // The busy time of the page's own main thread, where the game and its waits run.
    const taskSeconds = async (cdp) => {
      const {metrics} = await cdp.send('Performance.getMetrics');
      return metrics.find((m) => m.name === 'TaskDuration').value;
    };
    const shares = [], blank = [];
    const pageShares = [];
    for (let i = 0; i < 3; i++) {
      const game = await openMenu();
      const cdp = await game.target().createCDPSession();
      await cdp.send('Performance.enable');
      const task0 = await taskSeconds(cdp);
      const start = Date.now();
      shares.push(await measure());
      pageShares.push((await taskSeconds(cdp) - task0) / ((Date.now() - start) / 1000) * 100);
      const other = await chromium.newPage();
      await game.close();
      await new Promise((r) => setTimeout(r, 1000));
      blank.push(await measure());
      await other.close();
    }
    // With music: the FM chip's emulation runs in the page, block by block, and the
    // output plays them through an AudioWorklet (127.0.0.1 is a secure context, and the
    // service worker, which controls every page after the first, serves them cross-origin
    // isolated: the blocks go through shared memory), or, in turn on a page that has no
    // worklet, through a ScriptProcessorNode as on a plain http address; every block
    // should arrive in time. In turn again, the browser's floor: a running context at the
    // same rate and latency whose worklet plays nothing, which the page cannot undercut.
    // Then the song ends: the output rests, and the page should cost what it costs with
    // music off.
    const openMusic = async (worklet) => {
      const page = await chromium.newPage();
      if (!worklet) await page.evaluateOnNewDocument(() => { delete window.AudioWorkletNode; });
      await page.goto(server.url + 'index.html');
      await page.waitForFunction(() => performance.getEntriesByName('ovatium-first-screen').length > 0);
      const yes = await browser.pagePoint(page, 220, 276);   // "Yes" to the music question
      await page.mouse.click(yes.x, yes.y);
      await new Promise((r) => setTimeout(r, 1000));
      await page.keyboard.press('o');
      await new Promise((r) => setTimeout(r, 5000));
      return page;
    };
    const openFloor = async (options) => {
      const page = await chromium.newPage();
      await page.goto(server.url + 'manifest.webmanifest');   // the page's origin, and no game
      await page.setContent('<!doctype html><title>floor</title><body style="height: 100vh"></body>');
      await page.evaluate(async (options) => {
        const context = new AudioContext(options);
        const code = "registerProcessor('silence', class extends AudioWorkletProcessor { process() { return true; } });";
        await context.audioWorklet.addModule(URL.createObjectURL(new Blob([code], {type: 'text/javascript'})));
        new AudioWorkletNode(context, 'silence', {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1]})
            .connect(context.destination);
        window.floor = context;
        addEventListener('pointerdown', () => context.resume());
      }, options);
      await page.mouse.click(10, 10);
      await page.waitForFunction(() => window.floor.state === 'running');
      await new Promise((r) => setTimeout(r, 2000));
      return page;
    };
    const audio = (page) => page.evaluate(() => {
      const a = Module.audio;
      return {time: a.context.currentTime, blocks: a.blocksWithSound, kind: a.kind, feed: a.feed, frames: a.blockFrames,
              options: a.options, gaps: a.gaps};
    });
    const music = {worklet: [], 'script-processor': []}, floor = [], aboveFloor = [], ratios = [], ended = [];
    const mainShares = [], feeds = new Set();
    let blocks = [0, 0], options = null, frames = 0, gaps = 0;
    for (let i = 0; i < 3; i++) {
      const order = [['worklet', 'script-processor', 'floor'], ['floor', 'script-processor', 'worklet'],
                     ['script-processor', 'worklet', 'floor']][i];
      const share = {};
      for (const what of order) {
        if (what === 'floor') {
          const page = await openFloor(options);   // the worklet's page has been measured first
          share.floor = await measure();
          floor.push(share.floor);
          await page.close();
          continue;
        }
        const page = await openMusic(what === 'worklet');
        const cdp = await page.target().createCDPSession();
        await cdp.send('Performance.enable');
        const a0 = await audio(page);
        const task0 = await taskSeconds(cdp);
        const start = Date.now();
        const cpu = await measure();
        const main = (await taskSeconds(cdp) - task0) / ((Date.now() - start) / 1000) * 100;
        const a1 = await audio(page);
        music[a1.kind].push(cpu);
        share[what] = cpu;
        if (what === 'worklet') {
          options = a1.options;
          frames = a1.frames;
          feeds.add(a1.feed);
          mainShares.push(main);
          blocks = [blocks[0] + a1.blocks - a0.blocks, blocks[1] + Math.round((a1.time - a0.time) * 49716 / frames)];
          gaps += a1.gaps - a0.gaps;
          // The menu's song lasts about half a minute; then the output rests.
          await page.waitForFunction(() => Module.audio.context.state === 'suspended', {timeout: 90000, polling: 500});
          await new Promise((r) => setTimeout(r, 1000));
          ended.push(await measure());
        }
        await page.close();
      }
      ratios.push(share.worklet / share['script-processor']);
      aboveFloor.push(share.worklet - share.floor);
    }
    const ratio = (v) => v.toFixed(2);
    const ratioSpread = `min ${ratio(Math.min(...ratios))}, median ${ratio(median(ratios))}, max ${ratio(Math.max(...ratios))}`;
    const pc = (v) => v.toFixed(2) + '%';
    const spread = (v) => `min ${pc(Math.min(...v))}, median ${pc(median(v))}, max ${pc(Math.max(...v))}`;
    rows.push(`| Web: idle on the main menu | 3 x ${idleSeconds} s | | ${spread(shares)} of a core, all the ` +
              `browser's processes (a blank page instead: ${spread(blank)}); the page's own main thread ` +
              `${spread(pageShares)}; budget 1% |`);
    const ms = (frames / 49716 * 1000).toFixed(0);
    rows.push(`| Web: music on the main menu | 3 x ${idleSeconds} s | | AudioWorklet (${[...feeds].join(', ')}, ` +
              `blocks of ${frames} frames, ${ms} ms) ${spread(music.worklet)} of a core, all the browser's processes; ` +
              `the page's own main thread, where the FM chip is emulated, ${spread(mainShares)}; ` +
              `the browser's floor beside it, in turn (a running context at the same rate and latency, its worklet ` +
              `playing nothing): ${spread(floor)}; music above the floor, pair by pair: ${spread(aboveFloor)}; ` +
              `ScriptProcessorNode in turn: ${spread(music['script-processor'])}; worklet / processor ${ratioSpread}; ` +
              `${blocks[0]} blocks of sound where the output played ${blocks[1]}, ${gaps} quanta of the worklet's short of ` +
              `samples; budget 2% |`);
    rows.push(`| Web: the menu after its song | 3 x ${idleSeconds} s | | ${spread(ended)} of a core, the output ` +
              `resting (music off: ${spread(shares)}); budget 1% |`);
  } finally {
    await chromium.close();
    server.stop();
  }
  for (const row of rows) console.log(row);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
