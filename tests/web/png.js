// SPDX-License-Identifier: GPL-2.0-or-later
// Reads the headless host's snapshots: 8-bit palette PNGs whose pixel values are the
// screen's colour indices. Gives the width, the height, the indices and the palette.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

function readPalettePng(path) {
  const data = fs.readFileSync(path);
  if (data.toString('latin1', 1, 4) !== 'PNG') throw new Error(path + ': not a PNG');
  let width = 0, height = 0, palette = null;
  const idat = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colourType = body[9], interlace = body[12];
      if (depth !== 8 || colourType !== 3 || interlace !== 0) throw new Error(path + ': not an 8-bit palette PNG');
    } else if (type === 'PLTE') {
      palette = [];
      for (let i = 0; i + 2 < body.length; i += 3) palette.push([body[i], body[i + 1], body[i + 2]]);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const indices = new Uint8Array(width * height);
  let previous = new Uint8Array(width);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (width + 1)];
    const line = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    const row = new Uint8Array(width);
    for (let x = 0; x < width; x++) {
      const a = x > 0 ? row[x - 1] : 0, b = previous[x], c = x > 0 ? previous[x - 1] : 0;
      const predictor = filter === 0 ? 0 : filter === 1 ? a : filter === 2 ? b
          : filter === 3 ? (a + b) >> 1 : paeth(a, b, c);
      row[x] = (line[x] + predictor) & 255;
    }
    indices.set(row, y * width);
    previous = row;
  }
  return {width, height, indices, palette};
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

module.exports = {readPalettePng, toRgba};
