// SPDX-License-Identifier: GPL-2.0-or-later
// Reads the headless host's snapshots: 8-bit palette PNGs whose pixel values are the
// screen's colour indices (the width, the height, the indices and the palette); and the
// browser's screenshots, 8-bit RGB or RGBA, as RGBA.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The chunks of an 8-bit, non-interlaced PNG, its rows unfiltered: bytes a pixel of each.
function decode(data, what) {
  if (data.toString('latin1', 1, 4) !== 'PNG') throw new Error(what + ': not a PNG');
  let width = 0, height = 0, colourType = 0, palette = null;
  const idat = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || body[12] !== 0) throw new Error(what + ': not an 8-bit non-interlaced PNG');
    } else if (type === 'PLTE') {
      palette = [];
      for (let i = 0; i + 2 < body.length; i += 3) palette.push([body[i], body[i + 1], body[i + 2]]);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colourType];
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * bpp;
  const pixels = new Uint8Array(stride * height);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = new Uint8Array(stride);
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? row[x - bpp] : 0, b = previous[x], c = x >= bpp ? previous[x - bpp] : 0;
      const predictor = filter === 0 ? 0 : filter === 1 ? a : filter === 2 ? b
          : filter === 3 ? (a + b) >> 1 : paeth(a, b, c);
      row[x] = (line[x] + predictor) & 255;
    }
    pixels.set(row, y * stride);
    previous = row;
  }
  return {width, height, colourType, palette, pixels};
}

function readPalettePng(path) {
  const png = decode(fs.readFileSync(path), path);
  if (png.colourType !== 3) throw new Error(path + ': not an 8-bit palette PNG');
  return {width: png.width, height: png.height, indices: png.pixels, palette: png.palette};
}

// A screenshot (a PNG's bytes) as {width, height, rgba}.
function readRgbPng(data) {
  const png = decode(data, 'the screenshot');
  if (png.colourType === 6) return {width: png.width, height: png.height, rgba: png.pixels};
  if (png.colourType !== 2) throw new Error('the screenshot is not RGB');
  const rgba = new Uint8Array(png.width * png.height * 4);
  for (let i = 0, o = 0; i < png.pixels.length; i += 3, o += 4) {
    rgba.set(png.pixels.subarray(i, i + 3), o);
    rgba[o + 3] = 255;
  }
  return {width: png.width, height: png.height, rgba};
}

// The picture as the canvas holds it: RGBA, each index through the palette.
function toRgba(image) {
  const out = new Uint8Array(image.width * image.height * 4);
  for (let i = 0; i < image.indices.length; i++) {
    const [r, g, b] = image.palette[image.indices[i]];
    out[i * 4] = r;
    out[i * 4 + 1] = g;
    out[i * 4 + 2] = b;
    out[i * 4 + 3] = 255;
  }
  return out;
}

module.exports = {readPalettePng, readRgbPng, toRgba};
