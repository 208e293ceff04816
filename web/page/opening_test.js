// The page's opening, on screen before the game has loaded, is what every
// game writes first, in its colours: otherwise the screen would change
// under the player's eyes once the game starts, and the page would have to
// draw it all again.
// Usage: node opening_test.js <tormal.js>
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const {readFileSync} = require('node:fs');
const {join} = require('node:path');
const {ColourSplitter} = require('./colour_split.js');

// The runs of text in #output, as {text, green}.
function pageOpening() {
  const page = readFileSync(join(__dirname, 'index.html'), 'utf8');
  const output = page.match(
    /<span id="output" role="log">(.*?)<\/span><textarea/s,
  );
  assert.ok(output, 'no #output followed by the answer field');
  const runs = [];
  const rest = output[1].replace(
    /<span( class="green")?>([^<&]*)<\/span>/g,
    (_, green, text) => {
      runs.push({text, green: Boolean(green)});
      return '';
    },
  );
  assert.equal(rest, '', 'markup other than runs of text');
  return runs;
}

// The runs a game writes before it deals the piles, runs of one colour
// joined as the page joins them; the deal begins with the first pile's
// line, as the tests' copy of the player's words has it.
function gameOpening(firstPile) {
  const game = spawnSync(process.execPath, [process.argv[2]], {
    input: '',
    encoding: 'utf8',
  });
  const runs = [];
  let text = '';
  for (const run of new ColourSplitter().split(game.stdout)) {
    const last = runs[runs.length - 1];
    if (last && last.green === run.green) last.text += run.text;
    else runs.push({...run});
    text += run.text;
  }
  let left = text.indexOf(firstPile);
  assert.ok(left > 0, `no piles in:\n${game.stdout}`);
  const opening = [];
  for (const run of runs) {
    if (left === 0) break;
    opening.push({...run, text: run.text.slice(0, left)});
    left -= opening[opening.length - 1].text.length;
  }
  return opening;
}

test('the page opens with what the game writes first', async () => {
  const {WORDS, fill, upToNumber} = await import('../tests/words.mjs');
  const firstPile = upToNumber(fill(WORDS.PILE_LINE, {pile: 1}));
  assert.deepEqual(pageOpening(), gameOpening(firstPile));
});
