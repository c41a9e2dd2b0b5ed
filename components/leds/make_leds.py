#!/usr/bin/env python3
"""Writes the 64 lamp bitmaps of TAMAdvLed into this directory.

Every lamp is 13 x 13 pixels, a Windows bitmap with 4 bits per pixel and the
standard 16-colour palette. Only four colours occur, each with a role that the
control relies on when it colours a lamp:
    olive   outside the shape (becomes the background)
    silver  the lamp's body (becomes the lamp colour)
    grey    outline and chequered shading (stays grey)
    white   rims and glints (stay white)

The shapes are drawn below, the rest turned or mirrored from them: '#' is
the body, '.' outside, 'u' the glint of the plain and raised lamps (upper
left), 'd' the glint of the lowered lamp (lower right). The four variants
follow from the drawing:
    plain   grey outline, the 'u' glint
    3DUP    raised: white rim on the edges facing the upper left, grey on the
            others, and the 'u' glint
    3DDWN   lowered: white rim on the edges facing the lower right, grey on
            the others, and the 'd' glint
    FLAT    grey outline, no white at all
Inside the outline the body is a chequerboard of grey and silver.

Run it after changing a drawing; the .bmp files it writes are committed.
"""

import pathlib
import struct

SIZE = 13

DIAMOND = """
......#......
.....###.....
....#####....
...##uu###...
..##uuuu###..
.##uuuu#d###.
###uuu#ddd###
.###u#dddd##.
..###dddd##..
...###dd##...
....#####....
.....###.....
......#......
"""

ELLIPSE_HRZ = """
.............
.............
....#####....
..#########..
.###u#######.
##uuuu###dd##
##uuu###ddd##
##uu###dddd##
.#######d###.
..#########..
....#####....
.............
.............
"""

MOON_LEFT = """
....#####....
..#######....
.###uu##.....
.##uu##......
##uu##.......
##uu##.......
###u##.......
######.......
######.......
.##dd##......
.###dd##.....
..#######....
....#####....
"""

PARALLEL_BCK = """
#######......
.#######.....
.##uuu##.....
..##uu###....
..##u####....
...#######...
...#######...
....#######..
....####d##..
.....##ddd##.
.....##ddd##.
......#######
......#######
"""

PARALLEL_FWD = """
......#######
.....#######.
.....##uuu##.
....##uuu##..
....##uuu##..
...####u##...
...#######...
..###d###....
..##ddd##....
.##ddd##.....
.##ddd##.....
#######......
#######......
"""

PENTAGON = """
......#......
....#####....
...#######...
.###uu######.
###uuuu######
##uuuu#######
.##uu#######.
.##u####d###.
.######ddd##.
..####ddd##..
..###dddd##..
..#########..
...#######...
"""

ROUND = """
....#####....
..#########..
.###uu######.
.##uuuu#####.
##uuuu#######
##uuu########
###u#####d###
########ddd##
#######dddd##
.#####dddd##.
.######dd###.
..#########..
....#####....
"""

RECTANGLE_HRZ = """
.............
.............
.............
#############
#############
##uuuu###dd##
##uuu###ddd##
##uu###dddd##
#############
#############
.............
.............
.............
"""

SQUARE = """
#############
#############
##uuuu#######
##uuu########
##uu#########
##u##########
#############
##########d##
#########dd##
########ddd##
#######dddd##
#############
#############
"""

TRIANGLE_UP = """
......#......
.....###.....
.....###.....
....#####....
....#####....
...##uu###...
...##uu###...
..##uu#####..
..##u###d##..
.#######dd##.
.######ddd##.
#############
#############
"""


def parse(drawing):
    rows = drawing.split()
    assert len(rows) == SIZE and all(len(r) == SIZE for r in rows), drawing
    return rows


def transposed(rows):
    """Mirrored at the diagonal from the upper left: the light still falls
    from the upper left, so the glints keep their meaning."""
    return ["".join(col) for col in zip(*rows)]


def turned(rows):
    """Turned half round: what was at the upper left is now at the lower
    right, so the two glints change places."""
    return ["".join({"u": "d", "d": "u"}.get(c, c) for c in reversed(row)) for row in reversed(rows)]


SHAPES = {
    "AMDMDLED": parse(DIAMOND),
    "AMLPSLEDHRZ": parse(ELLIPSE_HRZ),
    "AMLPSLEDVRT": transposed(parse(ELLIPSE_HRZ)),
    "AMMONLEDLEFT": parse(MOON_LEFT),
    "AMMONLEDRIGHT": turned(parse(MOON_LEFT)),
    "AMPRLLEDBCK": parse(PARALLEL_BCK),
    "AMPRLLEDFWT": parse(PARALLEL_FWD),
    "AMPNTLED": parse(PENTAGON),
    "AMRNDLED": parse(ROUND),
    "AMRCTLEDHRZ": parse(RECTANGLE_HRZ),
    "AMRCTLEDVRT": transposed(parse(RECTANGLE_HRZ)),
    "AMSQRLED": parse(SQUARE),
    "AMTRILEDDWN": turned(parse(TRIANGLE_UP)),
    "AMTRILEDLEFT": transposed(parse(TRIANGLE_UP)),
    "AMTRILEDRIGHT": turned(transposed(parse(TRIANGLE_UP))),
    "AMTRILEDUP": parse(TRIANGLE_UP),
}

# Standard 16-colour palette as (red, green, blue), and the indices of the roles.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
OLIVE, SILVER, GREY, WHITE = 3, 7, 8, 15

# Per variant: the direction the light of its rim comes from (None: no rim)
# and the glint it shows.
VARIANTS = {
    "": (None, "u"),
    "3DUP": ((-1, -1), "u"),
    "3DDWN": ((1, 1), "d"),
    "FLAT": (None, None),
}


def inside(rows, x, y):
    return 0 <= x < SIZE and 0 <= y < SIZE and rows[y][x] != "."


def on_outline(rows, x, y):
    return any(not inside(rows, x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))


def faces_light(rows, x, y, light):
    """Whether an outline pixel faces the light. Its outward normal is the sum
    of the directions to its outside neighbours; on a tie (an edge at right
    angles to the light) the vertical side decides, so a raised square keeps
    its whole top row white and its whole bottom row grey."""
    nx = ny = 0
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            if (dx or dy) and not inside(rows, x + dx, y + dy):
                nx += dx
                ny += dy
    facing = nx * light[0] + ny * light[1]
    return facing > 0 or (facing == 0 and ny * light[1] > 0)


def draw(rows, variant):
    light, glint = VARIANTS[variant]
    pixels = [[OLIVE] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            mark = rows[y][x]
            if mark == ".":
                continue
            if on_outline(rows, x, y):
                assert mark == "#", f"glint on the outline at {x},{y}"
                pixels[y][x] = WHITE if light and faces_light(rows, x, y, light) else GREY
            elif mark == glint:
                pixels[y][x] = WHITE
            else:
                pixels[y][x] = GREY if (x + y) % 2 == 0 else SILVER
    return pixels


def bmp(pixels):
    """A bottom-up 4-bit BITMAPINFOHEADER bitmap, rows padded to 4 bytes."""
    row_bytes = (SIZE * 4 + 31) // 32 * 4
    image = bytearray()
    for row in reversed(pixels):
        packed = bytearray(row_bytes)
        for x, index in enumerate(row):
            packed[x // 2] |= index << (4 if x % 2 == 0 else 0)
        image += packed
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 4, 0, len(image),
                              0, 0, len(PALETTE), 0)
    return file_header + info_header + palette + image


def main():
    here = pathlib.Path(__file__).resolve().parent
    for base, rows in SHAPES.items():
        for suffix in VARIANTS:
            (here / f"{base}{suffix}.bmp").write_bytes(bmp(draw(rows, suffix)))


if __name__ == "__main__":
    main()
