#!/usr/bin/env python3
"""Plays a few moves of the real game in tmux and draws the screen as SVG.

    tools/screenshot.py [PROGRAM] [OUTPUT]

PROGRAM defaults to build/tormal, OUTPUT to docs/screenshot.svg. The game
runs in a tmux pane of its own (a private server); keys go in with
send-keys, and capture-pane -e gives the screen back with its colours,
which are drawn cell by cell. The deal is the game's own, so each run
draws another game. Needs tmux.
"""

import html
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests"))
from words import words  # noqa: E402  (the tests' copy of the words)

COLUMNS, ROWS = 72, 21
CELL_W, CELL_H, FONT = 8.4, 17, 14
# The xterm palette for the eight colours; the terminal's defaults are a
# light grey on a dark grey, so that the game's black stands out.
PALETTE = ["#000000", "#cd0000", "#00cd00", "#cdcd00",
           "#0000ee", "#cd00cd", "#00cdcd", "#e5e5e5"]
DEFAULT_FG, DEFAULT_BG = "#d0d0d0", "#262626"


class Pane:
    def __init__(self, program):
        self.dir = tempfile.mkdtemp(prefix="tormal-shot-")
        self.socket = os.path.join(self.dir, "socket")
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", str(COLUMNS),
                  "-y", str(ROWS), program)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-S", self.socket, *args], check=True,
                              capture_output=True, text=True).stdout

    def screen(self):
        return self.tmux("capture-pane", "-e", "-p")

    def wait_for(self, text, times=1):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            shown = self.screen()
            if re.sub(r"\x1b\[[0-9;]*m", "", shown).count(text) >= times:
                return shown
            time.sleep(0.05)
        sys.exit(f"the screen never showed {text!r}:\n{self.screen()}")

    def type(self, text):
        self.tmux("send-keys", "-l", text)
        self.tmux("send-keys", "Enter")

    def close(self):
        self.tmux("kill-server")
        for name in os.listdir(self.dir):
            os.remove(os.path.join(self.dir, name))
        os.rmdir(self.dir)


def play(program):
    """The screen after a wrong answer, a move and the computer's reply."""
    said = words()
    pane = Pane(program)
    try:
        question = said["HOW_MANY_PILES"].rstrip()
        pane.wait_for(question)
        pane.type("три")
        pane.wait_for(said["NOT_A_NUMBER"])
        pane.type("2")
        pane.wait_for(said["HOW_MANY_FROM_BOTH"].split("(")[0].rstrip())
        pane.type("1")
        return pane.wait_for(question, 2)
    finally:
        pane.close()


def cells(screen):
    """Each line as runs of (text, foreground, background)."""
    fg, bg = DEFAULT_FG, DEFAULT_BG
    lines = []
    for line in screen.split("\n")[:ROWS]:
        runs = []
        for piece in re.split(r"(\x1b\[[0-9;]*m)", line):
            match = re.fullmatch(r"\x1b\[([0-9;]*)m", piece)
            if not match:
                if piece:
                    runs.append((piece, fg, bg))
                continue
            for code in [int(c or 0) for c in match.group(1).split(";")]:
                if code == 0:
                    fg, bg = DEFAULT_FG, DEFAULT_BG
                elif 30 <= code <= 37:
                    fg = PALETTE[code - 30]
                elif code == 39:
                    fg = DEFAULT_FG
                elif 40 <= code <= 47:
                    bg = PALETTE[code - 40]
                elif code == 49:
                    bg = DEFAULT_BG
        lines.append(runs)
    return lines


def svg(lines):
    width, height = COLUMNS * CELL_W + 20, ROWS * CELL_H + 20
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" '
           f'height="{height}" viewBox="0 0 {width:.0f} {height}">',
           f'<rect width="100%" height="100%" rx="6" fill="{DEFAULT_BG}"/>',
           f'<g font-family="DejaVu Sans Mono, Menlo, Consolas, monospace" '
           f'font-size="{FONT}" xml:space="preserve">']
    for row, runs in enumerate(lines):
        column = 0
        y = 10 + row * CELL_H
        for text, fg, bg in runs:
            x = 10 + column * CELL_W
            w = len(text) * CELL_W
            if bg != DEFAULT_BG:
                out.append(f'<rect x="{x:.1f}" y="{y}" width="{w:.1f}" '
                           f'height="{CELL_H}" fill="{bg}"/>')
            out.append(f'<text x="{x:.1f}" y="{y + CELL_H - 4}" fill="{fg}" '
                       f'textLength="{w:.1f}">{html.escape(text)}</text>')
            column += len(text)
    out += ["</g>", "</svg>", ""]
    return "\n".join(out)


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                              else "build/tormal")
    output = sys.argv[2] if len(sys.argv) > 2 else "docs/screenshot.svg"
    with open(output, "w", encoding="utf-8") as f:
        f.write(svg(cells(play(program))))
    print(f"wrote {output}")


if __name__ == "__main__":
    main()
