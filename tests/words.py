#!/usr/bin/env python3
"""The tests' copy of the player's words (words.h) for tests in Python and
shell. Each #define there is one string literal whose only escapes are JSON's
\\n, \\" and \\\\, so each is read as a JSON string.

Usage: words.py NAME [FIELD=VALUE ...] prints the text of WORDS_NAME with
each {FIELD} replaced by VALUE, without a line end of its own; from Python,
words() returns them all, by NAME, and fill() puts in the fields.
"""
import json
import os
import re
import sys

WORDS_H = os.path.join(os.path.dirname(os.path.abspath(__file__)), "words.h")


def words():
    found = {}
    with open(WORDS_H, encoding="utf-8") as f:
        for line in f:
            match = re.fullmatch(r'#define WORDS_(\w+) ("(?:[^"\\]|\\.)*")\n?',
                                 line)
            if match:
                found[match.group(1)] = json.loads(match.group(2))
    return found


def fill(text, fields):
    for name, value in fields.items():
        text = text.replace("{" + name + "}", str(value))
    return text


if __name__ == "__main__":
    fields = dict(field.split("=", 1) for field in sys.argv[2:])
    sys.stdout.write(fill(words()[sys.argv[1]], fields))
