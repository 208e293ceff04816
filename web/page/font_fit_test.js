// The font's fitting alone: the columns of a line, the size chosen for a
// width, and the longest line however the text comes in pieces.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {FontFit} = require('./font_fit.js');
const {SIZES, columns, fittingSize, LineMeter} = FontFit;

test('an emoji takes two columns, any other character one', () => {
  assert.equal(columns('🎉 ПОБЕДА!'), 10);
  assert.equal(columns('≥1 — ё'), 6);
  assert.equal(columns(''), 0);
  assert.equal(columns('\u{1F000}'), 2); // where two columns begin
  assert.equal(columns('\u{1EFFF}'), 1);
});

test('the sizes measured run from 16 px down to 10, in quarter pixels', () => {
  assert.equal(SIZES.length, 25);
  assert.equal(SIZES[0], 16);
  assert.equal(SIZES[24], 10);
});

// A column as wide as half its font's size, as a monospace font's is.
const halfWidths = SIZES.map((size) => size / 2);

test('the largest size whose columns fit the room, in quarter pixels', () => {
  const cases = [
    // [longest line, room, size]
    [50, 400, 16], // 8 px a column fits exactly
    [50, 399.9, 15.75],
    [50, 300, 12],
    [50, 251, 10],
    [50, 100, 10], // too narrow even at the smallest: wraps at it
    [0, 300, 16], // nothing written yet
    [50, 0, 16], // not laid out yet
  ];
  for (const [longest, room, size] of cases) {
    assert.equal(
      fittingSize(longest, room, halfWidths),
      size,
      `${longest} in ${room}`,
    );
  }
});

test('the longest line, however the text is cut into pieces', () => {
  // A short line, a long one of 43 letters, and an emoji after it.
  const text = `Кучка 1: 20\n${'Ж'.repeat(43)}\n🎉`;
  for (let cut = 0; cut <= text.length; ++cut) {
    const meter = new LineMeter();
    meter.take(text.slice(0, cut));
    meter.take(text.slice(cut));
    assert.equal(meter.longest, 43, `cut at ${cut}`);
  }
});

test('a longer line is told once; an ended line counts on from nothing', () => {
  const meter = new LineMeter();
  assert.equal(meter.take('Из скольких: '), true);
  assert.equal(meter.take('\nКучка'), false);
  meter.endLine(); // the player's answer ended the line
  assert.equal(meter.take('1234567'), false);
  assert.equal(meter.take('8901234'), true);
  assert.equal(meter.longest, 14);
});
