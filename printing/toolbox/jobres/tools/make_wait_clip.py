#!/usr/bin/env python3
"""Writes the wait window's animation, a RIFF AVI of RLE8 frames:
    make_wait_clip.py <file>
A printer on the key colour (0, 128, 128) that the picture's top-left pixel
carries, feeding a sheet out a little further in each of its 8 frames. The
sheet of frame k carries a marker block of colour (200, id / 256, id % 256)
with id 2600 + k, so that a test reading the shown window can tell which
frame it shows. 8 frames a second; all values little-endian."""
import struct
import sys

WIDTH, HEIGHT, FRAMES, FRAME_US = 96, 40, 8, 125000
KEY, BLACK, GREY, WHITE, FIRST_MARKER = 0, 1, 2, 3, 4
MARKER_ID = 2600


def palette():
    colours = [(0, 128, 128), (0, 0, 0), (150, 150, 160), (255, 255, 255)]
    colours += [(200, (MARKER_ID + k) // 256, (MARKER_ID + k) % 256) for k in range(FRAMES)]
    colours += [(0, 0, 0)] * (256 - len(colours))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)


def frame(k):
    """The frame's pixels, top row first."""
    rows = [[KEY] * WIDTH for _ in range(HEIGHT)]

    def box(x0, y0, x1, y1, fill, outline=None):
        for y in range(max(y0, 0), min(y1, HEIGHT - 1) + 1):
            for x in range(x0, x1 + 1):
                edge = outline is not None and (x in (x0, x1) or y in (y0, y1))
                rows[y][x] = outline if edge else fill

    top = 14 - 2 * k  # the sheet rises out of the printer's top, its marker always above the printer
    box(36, top, 59, 30, WHITE, BLACK)
    box(46, top + 1, 49, top + 3, FIRST_MARKER + k)
    box(20, 18, 75, 37, GREY, BLACK)
    box(30, 18, 65, 20, BLACK)  # the paper slot
    return rows


def rle8(rows):
    """Encoded-mode runs per row, bottom row first, each row ended, the bitmap ended."""
    out = bytearray()
    for i, row in enumerate(reversed(rows)):
        x = 0
        while x < len(row):
            run = 1
            while x + run < len(row) and run < 255 and row[x + run] == row[x]:
                run += 1
            out += bytes((run, row[x]))
            x += run
        out += b"\x00\x01" if i == len(rows) - 1 else b"\x00\x00"
    return bytes(out)


def chunk(fourcc, data):
    return fourcc + struct.pack("<I", len(data)) + data + (b"\x00" if len(data) % 2 else b"")


def main(path):
    frames = [rle8(frame(k)) for k in range(FRAMES)]
    largest = max(len(f) for f in frames)
    avih = struct.pack("<10I4I", FRAME_US, 0, 0, 0x10, FRAMES, 0, 1, largest, WIDTH, HEIGHT, 0, 0, 0, 0)
    strh = b"vids" + b"mrle" + struct.pack("<IHHIIIIIIiI4h", 0, 0, 0, 0, 1, 1000000 // FRAME_US, 0, FRAMES,
                                           largest, -1, 0, 0, 0, WIDTH, HEIGHT)
    strf = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 1, 0, 0, 0, 256, 0) + palette()
    hdrl = b"hdrl" + chunk(b"avih", avih) + chunk(b"LIST", b"strl" + chunk(b"strh", strh) + chunk(b"strf", strf))
    movi, index, offset = b"movi", b"", 4
    for f in frames:
        index += b"00dc" + struct.pack("<III", 0x10, offset, len(f))
        c = chunk(b"00dc", f)
        movi += c
        offset += len(c)
    body = b"AVI " + chunk(b"LIST", hdrl) + chunk(b"LIST", movi) + chunk(b"idx1", index)
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    main(sys.argv[1])
