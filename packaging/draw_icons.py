#!/usr/bin/env python3
"""Draws the game's icon: two piles of pebbles, green on black, as the
game shows them. One picture for the web page, for Windows and for the
Linux desktop.

Usage: draw_icons.py OUTPUT_DIR writes the page's icon-192.png and
icon-512.png, the sizes its web app manifest names; draw_icons.py --ico
FILE writes a Windows icon with every size Explorer and the taskbar ask
for, from 16 to 256 pixels; draw_icons.py --hicolor DIR SIZE... writes
the desktop's icon theme folders under DIR: SIZExSIZE/apps/tormal.png for
each size given, and scalable/apps/tormal.svg. The
same bytes every time: the drawing is plain arithmetic, and the files hold
no time or other metadata.
"""
import os
import struct
import sys
import zlib

GREEN = (0x00, 0xAA, 0x00)
# Pebbles as (x, y, radius) on a 1 x 1 square: a pile of three on the left
# and a pile of six on the right, on a common ground.
PEBBLES = [
    (0.16, 0.635, 0.075), (0.32, 0.635, 0.075), (0.24, 0.50, 0.075),
    (0.52, 0.635, 0.075), (0.68, 0.635, 0.075), (0.84, 0.635, 0.075),
    (0.60, 0.50, 0.075), (0.76, 0.50, 0.075), (0.68, 0.365, 0.075),
]
SAMPLES = 4  # per pixel side, for smooth edges


def coverage(size):
    """How much of each pixel the pebbles cover, 0 to SAMPLES ** 2."""
    cover = [[0] * size for _ in range(size)]
    step = 1 / (size * SAMPLES)
    for cx, cy, r in PEBBLES:
        low_x, high_x = int((cx - r) * size), int((cx + r) * size) + 1
        low_y, high_y = int((cy - r) * size), int((cy + r) * size) + 1
        for py in range(max(low_y, 0), min(high_y, size)):
            for px in range(max(low_x, 0), min(high_x, size)):
                hits = 0
                for sy in range(SAMPLES):
                    y = (py * SAMPLES + sy + 0.5) * step - cy
                    for sx in range(SAMPLES):
                        x = (px * SAMPLES + sx + 0.5) * step - cx
                        if x * x + y * y <= r * r:
                            hits += 1
                cover[py][px] = max(cover[py][px], hits)
    return cover


def png(size):
    full = SAMPLES * SAMPLES
    rows = []
    for line in coverage(size):
        row = bytearray([0])  # no filter
        for hits in line:
            row += bytes(channel * hits // full for channel in GREEN)
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(
            ">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 256)


def ico():
    """A .ico whose images are PNGs, which Windows Vista and later read."""
    images = [png(size) for size in ICO_SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))  # reserved, icon, count
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, image in zip(ICO_SIZES, images):
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 24,
                               len(image), offset)
        offset += len(image)
    return header + entries + b"".join(images)


def svg():
    """The same drawing as vectors, on a 256-unit square."""
    side = 256
    circles = "".join(
        f'<circle cx="{cx * side:g}" cy="{cy * side:g}" r="{r * side:g}"/>'
        for cx, cy, r in PEBBLES)
    colour = "#%02x%02x%02x" % GREEN
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" '
            f'height="{side}" viewBox="0 0 {side} {side}">'
            f'<rect width="{side}" height="{side}"/>'
            f'<g fill="{colour}">{circles}</g></svg>\n')


def hicolor(root, sizes):
    for size in sizes:
        folder = os.path.join(root, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "tormal.png"), "wb") as f:
            f.write(png(size))
    folder = os.path.join(root, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "tormal.svg"), "w", encoding="ascii") as f:
        f.write(svg())


def main():
    if sys.argv[1] == "--hicolor":
        hicolor(sys.argv[2], [int(size) for size in sys.argv[3:]])
        return
    if sys.argv[1] == "--ico":
        with open(sys.argv[2], "wb") as f:
            f.write(ico())
        return
    out = sys.argv[1]
    for size in (192, 512):
        with open(os.path.join(out, f"icon-{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
