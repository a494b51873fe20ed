#!/usr/bin/env python3
"""Draws the game's title screen and writes it as vrak/title_art.cpp.

The picture is drawn on a canvas of half-cell pixels (two to a text row) and turned into
CP437 block characters (219 full, 220 lower half, 223 upper half) with colour SGR
sequences; the byte stream is then cut into the 64-byte pieces the program sends.
The stream must come to exactly ART_BYTES bytes: the script pads the colour sequences
with redundant but harmless parameters to reach it, and stops with an error when the
picture needs more bytes than that.

Run it from the source tree's top: python3 tools/title_art.py
"""
import sys

ART_BYTES = 5178
PIECE = 64
COLS = 77          # visible columns of every art row
TEXT_ROWS = 22     # rows 2 to 23; row 1 holds only the attribute reset
CREDIT = "26 - art by the crew"
CREDIT_ROW = 20    # screen row of the credit
CREDIT_FG = 11

FULL, LOWER, UPPER = 0xDB, 0xDC, 0xDF

# Block letters, 12 half-cell pixels tall; '#' is a pixel of the letter.
GLYPHS = {
    "H": ["##....##", "##....##", "##....##", "##....##", "##....##", "########",
          "########", "##....##", "##....##", "##....##", "##....##", "##....##"],
    "O": [".######.", "########", "##....##", "##....##", "##....##", "##....##",
          "##....##", "##....##", "##....##", "##....##", "########", ".######."],
    "L": ["##......", "##......", "##......", "##......", "##......", "##......",
          "##......", "##......", "##......", "##......", "########", "########"],
    "M": ["##......##", "###....###", "####..####", "##.####.##", "##..##..##", "##......##",
          "##......##", "##......##", "##......##", "##......##", "##......##", "##......##"],
    "A": ["..####..", ".######.", "###..###", "##....##", "##....##", "##....##",
          "########", "########", "##....##", "##....##", "##....##", "##....##"],
    "R": ["#######.", "########", "##....##", "##....##", "##....##", "########",
          "#######.", "##.###..", "##..###.", "##...###", "##....##", "##....##"],
    "V": ["##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
          "###..###", ".##..##.", ".######.", "..####..", "..####..", "...##..."],
    "K": ["##....##", "##...###", "##..###.", "##.###..", "#####...", "####....",
          "####....", "#####...", "##.###..", "##..###.", "##...###", "##....##"],
    "2": [".######.", "########", "##....##", "......##", "......##", ".....###",
          "...####.", ".####...", "###.....", "##......", "########", "########"],
    "6": [".######.", "########", "##....##", "##......", "##......", "#######.",
          "########", "##....##", "##....##", "##....##", "########", ".######."],
    " ": ["...."] * 12,
}
GAP = 2  # blank pixel columns between two letters


class Canvas:
    """Colours of half-cell pixels: COLS wide, 2 * TEXT_ROWS tall; None is black."""

    def __init__(self):
        self.px = [[None] * COLS for _ in range(2 * TEXT_ROWS)]

    def put(self, x, y, colour):
        if 0 <= x < COLS and 0 <= y < 2 * TEXT_ROWS:
            self.px[y][x] = colour


def word_width(word):
    return sum(len(GLYPHS[c][0]) for c in word) + GAP * (len(word) - 1)


def word_pixels(word, left, top):
    """The (x, y, row within the letter) of every pixel of the word."""
    x = left
    for c in word:
        glyph = GLYPHS[c]
        for gy, line in enumerate(glyph):
            for gx, p in enumerate(line):
                if p == "#":
                    yield x + gx, top + gy, gy
        x += len(glyph[0]) + GAP


def draw_word(canvas, word, top, fill, shadow):
    """Centred word; fill[row] colours each letter row, a shadow one pixel down and right."""
    left = (COLS - word_width(word)) // 2
    pixels = list(word_pixels(word, left, top))
    for x, y, _ in pixels:
        canvas.put(x + 1, y + 1, shadow)
    for x, y, gy in pixels:
        canvas.put(x, y, fill[gy])


def draw_marquee(canvas):
    """A frame of bulbs, every second pixel, alternating colours around the edge."""
    bottom = 2 * TEXT_ROWS - 1
    spots = [(x, 1) for x in range(0, COLS, 2)]
    spots += [(COLS - 1, y) for y in range(3, bottom, 2)]
    spots += [(x, bottom) for x in range(COLS - 1, -1, -2)]
    spots += [(0, y) for y in range(bottom - 2, 2, -2)]
    for i, (x, y) in enumerate(spots):
        canvas.put(x, y, (14, 12, 15)[i % 3])


def draw_rule(canvas, y, x1, x2, colours):
    """A line from x1 to x2, its colours in equal bands from the middle outwards."""
    mid = (x1 + x2) / 2
    half = (x2 - x1) / 2
    for x in range(x1, x2 + 1):
        band = min(int(abs(x - mid) / half * len(colours)), len(colours) - 1)
        canvas.put(x, y, colours[band])


def picture():
    canvas = Canvas()
    draw_marquee(canvas)
    # Pixel row y is screen row 2 + y // 2.
    draw_word(canvas, "HOLMAR", 4, [15, 15, 15, 15, 11, 11, 11, 11, 3, 3, 3, 3], 1)
    draw_word(canvas, "VRAK 26", 18, [14, 14, 14, 14, 14, 14, 12, 12, 12, 12, 4, 4], 5)
    draw_rule(canvas, 2 * (CREDIT_ROW - 1 - 2), 10, 66, [15, 14, 12, 4])
    draw_rule(canvas, 2 * (CREDIT_ROW + 1 - 2) + 1, 10, 66, [15, 14, 12, 4])
    return canvas


def cells(canvas):
    """Each art row as cells (byte, foreground or None, background or None); None: any."""
    rows = []
    for r in range(TEXT_ROWS):
        row = []
        for x in range(COLS):
            t, b = canvas.px[2 * r][x], canvas.px[2 * r + 1][x]
            if t is None and b is None:
                row.append((0x20, None, 0))
            elif t == b:
                row.append((FULL, t, None))
            elif b is None:
                row.append((UPPER, t, 0))
            elif t is None:
                row.append((LOWER, b, 0))
            elif b < 8:
                row.append((UPPER, t, b))
            elif t < 8:
                row.append((LOWER, b, t))
            else:
                sys.exit(f"row {r + 2} column {x + 1}: two bright colours in one cell")
        rows.append(row)
    credit_row = rows[CREDIT_ROW - 2]
    left = (COLS - len(CREDIT)) // 2
    for i, ch in enumerate(CREDIT):
        credit_row[left + i] = (ord(ch), CREDIT_FG, 0)
    return rows


def sgr_forms(state, fg, bg):
    """Every parameter list that takes the attribute state (fg, bg) to one meeting the wants."""
    f, b = state
    tf = f if fg is None else fg
    tb = b if bg is None else bg
    forms = []
    # Without a reset: bright can be set but not cleared.
    if not (f >= 8 and tf < 8):
        need_bold = tf >= 8 and f < 8
        need_fg = (tf & 7) != (f & 7)
        need_bg = tb != b
        for extra_fg in (False, True):
            for extra_bg in (False, True):
                p = []
                if need_bold or (extra_fg and tf >= 8):
                    p.append("1")
                if need_fg or extra_fg:
                    p.append(f"3{(0, 4, 2, 6, 1, 5, 3, 7)[tf & 7]}")
                if need_bg or extra_bg:
                    p.append(f"4{(0, 4, 2, 6, 1, 5, 3, 7)[tb]}")
                forms.append(p)
    # With a reset first: attribute 7 on 0.
    for extra_fg in (False, True):
        for extra_bg in (False, True):
            p = ["0"]
            if tf >= 8:
                p.append("1")
            if (tf & 7) != 7 or extra_fg:
                p.append(f"3{(0, 4, 2, 6, 1, 5, 3, 7)[tf & 7]}")
            if tb != 0 or extra_bg:
                p.append(f"4{(0, 4, 2, 6, 1, 5, 3, 7)[tb]}")
            forms.append(p)
    return (tf, tb), forms


def encode(rows):
    """The art's bytes, with the colour sequences padded to make exactly ART_BYTES."""
    head = b"\x1b[0m\r\n"
    tail = b"\x1b[0;1;37m"
    # Each chunk is either bytes or a list of possible sequences (shortest first).
    chunks = []
    state = (7, 0)
    for r, row in enumerate(rows):
        for ch, fg, bg in row:
            need = (fg is not None and fg != state[0]) or (bg is not None and bg != state[1])
            if need:
                state, forms = sgr_forms(state, fg, bg)
                seqs = sorted({("\x1b[" + ";".join(p) + "m").encode() for p in forms if p},
                              key=len)
                chunks.append(seqs)
            chunks.append(bytes([ch]))
        if r < len(rows) - 1:
            chunks.append(b"\r\n")
    fixed = len(head) + len(tail) + sum(len(c) for c in chunks if isinstance(c, bytes))
    seqs = [c for c in chunks if isinstance(c, list)]
    shortest = sum(len(s[0]) for s in seqs)
    longest = sum(len(s[-1]) for s in seqs)
    need = ART_BYTES - fixed
    print(f"fixed {fixed}, sequences {len(seqs)}: {shortest} to {longest}, need {need}",
          file=sys.stderr)
    if not shortest <= need <= longest:
        sys.exit("the picture cannot be made to measure")
    # Spread the padding: each round takes every sequence one form longer while that fits;
    # a deficit of 1 is never left, since no single step may be able to close it.
    deficit = need - shortest
    lengths = [sorted({len(c) for c in s}) for s in seqs]
    level = [0] * len(seqs)
    moved = True
    while deficit and moved:
        moved = False
        for i, ls in enumerate(lengths):
            if level[i] + 1 < len(ls):
                step = ls[level[i] + 1] - ls[level[i]]
                if step <= deficit and deficit - step != 1:
                    level[i] += 1
                    deficit -= step
                    moved = True
    if deficit != 0:
        sys.exit(f"padding left {deficit} bytes over")
    picked = {}
    for i, s in enumerate(seqs):
        picked[i] = next(c for c in s if len(c) == lengths[i][level[i]])
    out = bytearray(head)
    k = 0
    for c in chunks:
        if isinstance(c, bytes):
            out += c
        else:
            out += picked.get(k, c[0])
            k += 1
    out += tail
    assert len(out) == ART_BYTES, len(out)
    return bytes(out)


def escaped(byte):
    """One byte in a C++ string literal; octal escapes never run on into the next byte."""
    if 32 <= byte < 127 and chr(byte) not in '"\\?':
        return chr(byte)
    return f"\\{byte:03o}"


def literal_lines(piece, width=110):
    """The piece as adjacent string literals of at most WIDTH characters each."""
    lines, cur = [], ""
    for byte in piece:
        e = escaped(byte)
        if len(cur) + len(e) > width - 2:
            lines.append(f'"{cur}"')
            cur = ""
        cur += e
    lines.append(f'"{cur}"')
    return lines


def source(art):
    pieces = [art[i:i + PIECE] for i in range(0, len(art), PIECE)]
    assert len(pieces) == 81 and len(pieces[-1]) == 58
    lines = [
        "// The title art: the game's name in block letters in a frame of bulbs, sent piece after",
        "// piece. Drawn by tools/title_art.py, which writes this file; change the art there.",
        '#include "vrak/vrak.h"',
        "",
        "const char *const HV_SCREEN[HV_SCREEN_COUNT] = {",
    ]
    for p in pieces:
        parts = literal_lines(p)
        lines += [f"    {part}" for part in parts[:-1]]
        lines.append(f"    {parts[-1]},")
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    art = encode(cells(picture()))
    with open("vrak/title_art.cpp", "w", encoding="ascii") as f:
        f.write(source(art))


if __name__ == "__main__":
    main()
