// The tests' copy of the player's words (tests/words.h), for the browser
// tests and the page's benchmarks: each #define there is one string
// literal whose only escapes are JSON's, read as a JSON string.
import {readFileSync} from 'node:fs';

const source = readFileSync(
  new URL('../../tests/words.h', import.meta.url),
  'utf8',
);

export const WORDS = Object.fromEntries(
  [...source.matchAll(/^#define WORDS_(\w+) ("(?:[^"\\]|\\.)*")$/gm)].map(
    ([, name, literal]) => [name, JSON.parse(literal)],
  ),
);

// A text with each {name} replaced by fields[name]; a field not given
// stays as it is.
export function fill(text, fields) {
  return text.replace(/\{(\w+)\}/g, (whole, name) =>
    name in fields ? String(fields[name]) : whole,
  );
}

// The part of a text before its first {name}.
export function upToNumber(text) {
  const at = text.indexOf('{');
  return at < 0 ? text : text.slice(0, at);
}
