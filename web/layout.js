// SPDX-License-Identifier: GPL-2.0-or-later
// Where the screen and the page's few controls go. The screen fills the page as far as
// its 4:3 shape allows, within the display's safe area (no notch over it):
// - where it can be shown at least twice its size in CSS pixels, at the largest whole
//   scale in the display's own pixels, so that every screen pixel covers the same square
//   of them (a desktop);
// - on a smaller page (a phone, a small window) as large as fits, a whole number of
//   display pixels wide and high. The canvas stays 640x480 and the browser maps it with
//   image-rendering: pixelated, by nearest neighbour: each screen pixel covers a block of
//   whole display pixels, one more or one fewer than its neighbour's at most, and keeps a
//   hard edge. (Drawing the screen at the next whole scale first and letting the browser
//   scale that down would pick the very same pixels at several times the drawing work.)
// Either way the canvas starts on a whole display pixel. The controls (the full-screen
// button, the key hint, the hint to turn a phone sideways) go into the bands the screen
// leaves free, never over it, and stay away when no band has room for them.
'use strict';

window.OvatiumLayout = function(canvas, parts) {
  const {fullscreen, keys, turn, safe} = parts;
  const margin = 8;
  const phoneLike = () => matchMedia('(pointer: coarse)').matches;

  function insets() {
    const style = getComputedStyle(safe);
    const px = (v) => parseFloat(v) || 0;
    return {left: px(style.paddingLeft), top: px(style.paddingTop), right: px(style.paddingRight),
            bottom: px(style.paddingBottom)};
  }

  // The screen's place in CSS pixels: left, top, width, height.
  function screenRect(ratio, area) {
    const wd = area.width * ratio, hd = area.height * ratio;
    const whole = Math.floor(Math.min(wd / 640, hd / 480));
    let w, h;
    if (whole / ratio >= 2) {
      w = 640 * whole;
      h = 480 * whole;
    } else if (wd * 3 <= hd * 4) {
      w = Math.max(4, Math.floor(wd));
      h = Math.round(w * 3 / 4);
    } else {
      h = Math.max(3, Math.floor(hd));
      w = Math.round(h * 4 / 3);
    }
    const left = Math.round(area.left * ratio + (wd - w) / 2), top = Math.round(area.top * ratio + (hd - h) / 2);
    return {left: left / ratio, top: top / ratio, width: w / ratio, height: h / ratio};
  }

  function place(element, left, top) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.hidden = false;
  }

  // Tries an element in a band: its size there (it may wrap to the band's width), and
  // whether that fits.
  function fits(element, width, height) {
    element.hidden = false;
    element.style.left = '0px';
    element.style.top = '0px';
    element.style.maxWidth = Math.max(0, width) + 'px';
    const r = element.getBoundingClientRect();
    return r.width <= width && r.height <= height ? r : null;
  }

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const inset = insets();
    const page = {width: window.innerWidth, height: window.innerHeight};
    const area = {left: inset.left, top: inset.top, width: page.width - inset.left - inset.right,
                  height: page.height - inset.top - inset.bottom};
    const s = screenRect(ratio, area);
    canvas.style.left = s.left + 'px';
    canvas.style.top = s.top + 'px';
    canvas.style.width = s.width + 'px';
    canvas.style.height = s.height + 'px';

    // The free bands around the screen, inside the safe area.
    const band = {
      top: {left: area.left, top: area.top, width: area.width, height: s.top - area.top},
      bottom: {left: area.left, top: s.top + s.height, width: area.width,
               height: area.top + area.height - s.top - s.height},
      left: {left: area.left, top: area.top, width: s.left - area.left, height: area.height},
      right: {left: s.left + s.width, top: area.top, width: area.left + area.width - s.left - s.width,
              height: area.height},
    };
    // A band's room: a margin all round, less above and below in a thin top or bottom band.
    const across = (name) => name === 'top' || name === 'bottom';
    const gap = (name) => (across(name) ? 2 : margin);
    const inner = (name) => ({width: band[name].width - 2 * margin, height: band[name].height - 2 * gap(name)});

    // The full-screen button in a corner of the right band, else at the right of the top
    // or the bottom band.
    let button = null;
    fullscreen.hidden = true;
    if (!fullscreen.dataset.off && !document.fullscreenElement) {
      for (const name of ['right', 'top', 'bottom']) {
        const b = band[name], room = inner(name);
        const r = fits(fullscreen, room.width, room.height);
        if (!r) continue;
        const top = name === 'bottom' ? b.top + b.height - gap(name) - r.height : b.top + gap(name);
        place(fullscreen, b.left + b.width - margin - r.width, top);
        button = {band: name, width: r.width, height: r.height};
        break;
      }
    }
    fullscreen.hidden = !button;

    // A phone held upright: the line to turn it, just under the screen.
    let under = 0;
    turn.hidden = true;
    if (phoneLike() && page.height > page.width) {
      const b = band.bottom, room = inner('bottom');
      const r = fits(turn, room.width, room.height);
      if (r) {
        place(turn, b.left + (b.width - r.width) / 2, b.top + gap('bottom'));
        under = r.height + gap('bottom');
      }
    }
    turn.hidden = !under;

    // The key hint: along the bottom band or the top band, else down a side band.
    let hinted = false;
    keys.hidden = true;
    if (!keys.dataset.off) {
      for (const name of ['bottom', 'top', 'right', 'left']) {
        const b = band[name], room = inner(name);
        const beside = button && button.band === name;
        let width = room.width, height = room.height - (name === 'bottom' ? under : 0);
        if (beside && across(name)) width -= button.width + margin;
        if (beside && !across(name)) height -= button.height + margin;
        keys.classList.toggle('column', !across(name));   // a side band lists the hints
        const r = fits(keys, width, height);
        if (!r) continue;
        const top = name === 'bottom' ? b.top + b.height - gap(name) - r.height
                  : b.top + gap(name) + (beside && !across(name) ? button.height + margin : 0);
        const left = across(name) ? b.left + margin + (width - r.width) / 2 : b.left + margin;
        place(keys, left, top);
        hinted = true;
        break;
      }
    }
    keys.hidden = !hinted;
  }

  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  return {fit};
};
