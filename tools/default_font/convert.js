#!/usr/bin/env node
// Runs lv_font_conv with the kerning of the text font. The converter reads pair kerning
// through its OpenType parser, which skips GPOS lookups wrapped in extension subtables, and
// current Montserrat files keep all their kerning that way: without this, text comes out
// with no kerning at all and pairs such as "ex" or "To" sit a pixel too far apart.
// Usage: node convert.js <lv_font_conv arguments>
'use strict';

const path = require('path');
const zlib = require('zlib');
// The parser copy that the converter itself loads, wherever npm placed it.
const opentype = require(require.resolve('opentype.js', {
  paths: [path.dirname(require.resolve('lv_font_conv/package.json'))]
}));

// Raw bytes of one table of a TrueType/OpenType or WOFF file, or null.
function tableBytes(buf, tag) {
  const sig = buf.toString('latin1', 0, 4);
  if (sig === 'wOFF') {
    const count = buf.readUInt16BE(12);
    for (let i = 0; i < count; i++) {
      const e = 44 + i * 20;
      if (buf.toString('latin1', e, e + 4) !== tag) continue;
      const offset = buf.readUInt32BE(e + 4);
      const compLength = buf.readUInt32BE(e + 8);
      const origLength = buf.readUInt32BE(e + 12);
      const data = buf.subarray(offset, offset + compLength);
      return compLength < origLength ? zlib.inflateSync(data) : data;
    }
    return null;
  }
  const count = buf.readUInt16BE(4);
  for (let i = 0; i < count; i++) {
    const e = 12 + i * 16;
    if (buf.toString('latin1', e, e + 4) !== tag) continue;
    const offset = buf.readUInt32BE(e + 8);
    return buf.subarray(offset, offset + buf.readUInt32BE(e + 12));
  }
  return null;
}

function coverageIndex(t, at, glyph) {
  const format = t.readUInt16BE(at);
  const count = t.readUInt16BE(at + 2);
  for (let i = 0; i < count; i++) {
    if (format === 1) {
      if (t.readUInt16BE(at + 4 + i * 2) === glyph) return i;
    } else {
      const r = at + 4 + i * 6;
      const start = t.readUInt16BE(r);
      if (glyph >= start && glyph <= t.readUInt16BE(r + 2)) return t.readUInt16BE(r + 4) + glyph - start;
    }
  }
  return -1;
}

function glyphClass(t, at, glyph) {
  const format = t.readUInt16BE(at);
  if (format === 1) {
    const start = t.readUInt16BE(at + 2);
    const count = t.readUInt16BE(at + 4);
    return glyph >= start && glyph < start + count ? t.readUInt16BE(at + 6 + (glyph - start) * 2) : 0;
  }
  const count = t.readUInt16BE(at + 2);
  for (let i = 0; i < count; i++) {
    const r = at + 4 + i * 6;
    if (glyph >= t.readUInt16BE(r) && glyph <= t.readUInt16BE(r + 2)) return t.readUInt16BE(r + 4);
  }
  return 0;
}

const valueSize = format => 2 * [...Array(8).keys()].filter(b => format & (1 << b)).length;
// The horizontal advance adjustment of a value record, the part that kerning is.
const xAdvance = (t, at, format) => ((format & 4) ? t.readInt16BE(at + ((format & 1) ? 2 : 0) + ((format & 2) ? 2 : 0)) : 0);

// A pair adjustment subtable's kerning of left then right, or null when it does not cover them.
function pairValue(t, at, left, right) {
  const format = t.readUInt16BE(at);
  const covered = coverageIndex(t, at + t.readUInt16BE(at + 2), left);
  if (covered < 0) return null;
  const vf1 = t.readUInt16BE(at + 4);
  const vf2 = t.readUInt16BE(at + 6);
  const recordSize = valueSize(vf1) + valueSize(vf2);
  if (format === 1) {
    const set = at + t.readUInt16BE(at + 10 + covered * 2);
    const count = t.readUInt16BE(set);
    for (let i = 0; i < count; i++) {
      const r = set + 2 + i * (2 + recordSize);
      if (t.readUInt16BE(r) === right) return xAdvance(t, r + 2, vf1);
    }
    return null;
  }
  if (format !== 2) return null;
  const c1 = glyphClass(t, at + t.readUInt16BE(at + 8), left);
  const c2 = glyphClass(t, at + t.readUInt16BE(at + 10), right);
  const class1Count = t.readUInt16BE(at + 12);
  const class2Count = t.readUInt16BE(at + 14);
  if (c1 >= class1Count || c2 >= class2Count) return null;
  return xAdvance(t, at + 16 + (c1 * class2Count + c2) * recordSize, vf1);
}

// The pair adjustment subtables of the lookups that the 'kern' feature of the Latin (or
// default) script uses, with extension wrappers resolved.
function kernSubtables(gpos) {
  const scripts = gpos.readUInt16BE(4);
  const features = gpos.readUInt16BE(6);
  const lookups = gpos.readUInt16BE(8);
  let langSys = -1;
  for (const wanted of ['latn', 'DFLT']) {
    for (let i = 0; i < gpos.readUInt16BE(scripts) && langSys < 0; i++) {
      const r = scripts + 2 + i * 6;
      if (gpos.toString('latin1', r, r + 4) !== wanted) continue;
      const script = scripts + gpos.readUInt16BE(r + 4);
      const def = gpos.readUInt16BE(script);
      if (def) langSys = script + def;
    }
  }
  if (langSys < 0) return [];
  const lookupIndexes = new Set();
  for (let i = 0; i < gpos.readUInt16BE(langSys + 4); i++) {
    const f = gpos.readUInt16BE(langSys + 6 + i * 2);
    const r = features + 2 + f * 6;
    if (gpos.toString('latin1', r, r + 4) !== 'kern') continue;
    const feature = features + gpos.readUInt16BE(r + 4);
    for (let k = 0; k < gpos.readUInt16BE(feature + 2); k++) lookupIndexes.add(gpos.readUInt16BE(feature + 4 + k * 2));
  }
  const result = [];
  for (const index of [...lookupIndexes].sort((a, b) => a - b)) {
    const lookup = lookups + gpos.readUInt16BE(lookups + 2 + index * 2);
    const type = gpos.readUInt16BE(lookup);
    const subtables = [];
    for (let s = 0; s < gpos.readUInt16BE(lookup + 4); s++) {
      let at = lookup + gpos.readUInt16BE(lookup + 6 + s * 2);
      if (type === 9) {
        if (gpos.readUInt16BE(at + 2) !== 2) continue;
        at += gpos.readUInt32BE(at + 4);
      } else if (type !== 2) {
        continue;
      }
      subtables.push(at);
    }
    result.push(subtables);
  }
  return result;
}

// Kerning of two glyph indexes in font units: each lookup adds the value of the first of its
// subtables that covers the pair.
function kerningOf(gpos) {
  const lookups = kernSubtables(gpos);
  if (!lookups.length) return null;
  return (left, right) => {
    let sum = 0;
    for (const subtables of lookups) {
      for (const at of subtables) {
        const v = pairValue(gpos, at, left, right);
        if (v !== null) {
          sum += v;
          break;
        }
      }
    }
    return sum;
  };
}

const parse = opentype.parse;
opentype.parse = function (buffer, options) {
  const font = parse.call(this, buffer, options);
  const gpos = tableBytes(Buffer.from(buffer), 'GPOS');
  const kerning = gpos ? kerningOf(gpos) : null;
  if (kerning) {
    font.getKerningValue = (left, right) => kerning(left.index ?? left, right.index ?? right);
  }
  return font;
};

require('lv_font_conv/lib/cli').run(process.argv.slice(2)).catch(err => {
  console.error(err.message || err);
  process.exit(1);
});
