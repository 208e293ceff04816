// The opening's skip alone: what the first game writes of the opening is
// not shown again, whatever its writes; anything else clears the screen
// and shows the game's output from its first byte.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {OpeningSkip} = require('./opening.js');

const OPENING = '\n\n=== ИГРА ===\nПравила:\n';
const run = (text, green = true) => ({text, green});

// The runs shown, and whether the screen was cleared, for runs written in
// turn.
function feed(...runs) {
  const skip = new OpeningSkip(OPENING);
  let cleared = false;
  const shown = [];
  for (const r of runs) {
    const {clear, show} = skip.take(r);
    if (clear) {
      cleared = true;
      shown.length = 0;
    }
    shown.push(...show);
  }
  return {cleared, shown, rest: skip.rest};
}

test('the opening, however it is cut, shows only what follows it', () => {
  const whole = OPENING + 'Кучка 1: 20\n';
  for (let cut = 0; cut <= whole.length; ++cut) {
    const {cleared, shown, rest} = feed(
      run(whole.slice(0, cut)),
      run(whole.slice(cut)),
    );
    assert.equal(cleared, false, `cut at ${cut}`);
    assert.equal(rest, '');
    assert.equal(shown.map((r) => r.text).join(''), 'Кучка 1: 20\n');
  }
});

test('anything else clears the screen and shows every run from the first', () => {
  const {cleared, shown, rest} = feed(run('\n\n=== '), run('ИГРА? ==='));
  assert.equal(cleared, true);
  assert.equal(rest, '');
  assert.deepEqual(shown, [run('\n\n=== '), run('ИГРА? ===')]);
});

test('once stopped, or past the opening, every run is shown as it comes', () => {
  const skip = new OpeningSkip(OPENING);
  skip.stop();
  assert.deepEqual(skip.take(run(OPENING)), {
    clear: false,
    show: [run(OPENING)],
  });
  const {shown} = feed(run(OPENING), run('\n\n', false));
  assert.deepEqual(shown, [run('\n\n', false)]);
});
