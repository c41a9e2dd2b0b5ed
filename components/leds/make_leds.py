#!/usr/bin/env python3
"""Writes the 64 lamp bitmaps of TAMAdvLed into this directory, each at three
scales for screens of different pixel ratios.

A lamp is 13 x 13 pixels at 1x; NAME@2x.bmp and NAME@3x.bmp are the same lamp
drawn finer, 26 x 26 and 39 x 39. Each is a Windows bitmap with 4 bits per
pixel and the standard 16-colour palette. Only four colours occur, each with a role that the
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

The finer lamps come from the same drawings, scaled up by Scale2x or Scale3x
so that slanted and round edges get finer steps, not bigger ones. Their
outline is as wide as a 1x pixel, lit where the 1x rim is, and their chequer
alternates single pixels, so each lamp keeps the tone of its 1x original.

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


def at(rows, x, y):
    """The mark at x, y; everything beyond the drawing is outside."""
    size = len(rows)
    return rows[y][x] if 0 <= x < size and 0 <= y < size else "."


def inside(rows, x, y):
    return at(rows, x, y) != "."


def scaled_up(rows, scale):
    """The drawing at 2 or 3 times its size by Scale2x or Scale3x, which turn
    its staircases into finer ones, so diagonal and round edges (and the
    glints' edges) come out smooth instead of in blocks of scale pixels."""
    if scale == 1:
        return rows
    size = len(rows)
    out = [[None] * (size * scale) for _ in range(size * scale)]
    for y in range(size):
        for x in range(size):
            block = epx_block(rows, x, y, scale)
            for by in range(scale):
                for bx in range(scale):
                    out[y * scale + by][x * scale + bx] = block[by][bx]
    return ["".join(row) for row in out]


# Of the two marks on either side of a 45-degree edge at 2x, the one ranked
# higher takes the step: glints grow into the body, the body into the outside.
RANK = ".#ud"


def epx_block(rows, x, y, scale):
    """The scale x scale pixels that the mark at x, y becomes, by Scale2x or
    Scale3x: a corner takes the mark of its two side neighbours where these
    agree and the opposite ones differ. Unlike plain Scale2x/3x, a right-angled
    corner (neither diagonal beside it continues the centre) stays sharp, so
    squares stay square; and at 2x a 45-degree step changes on one side only,
    or it would come out two pixels high again."""
    centre = at(rows, x, y)

    def mark(dx, dy):
        return at(rows, x + dx, y + dy)

    def turns(dx, dy):
        """Whether the corner towards (dx, dy) takes its side neighbours' mark."""
        side = mark(dx, 0)
        if side != mark(0, dy) or side in (mark(-dx, 0), mark(0, -dy)):
            return False
        beside = (mark(-dx, dy), mark(dx, -dy))
        if centre not in beside:
            return False
        if scale == 2 and beside == (centre, centre):
            return RANK.index(side) > RANK.index(centre)
        return True

    def corner(dx, dy):
        return mark(dx, 0) if turns(dx, dy) else centre

    def edge(dx, dy):
        """The middle of the edge towards (dx, dy), one of them 0: it follows
        a corner at one end that turns, unless the diagonal neighbour at the
        other end has the centre's mark."""
        ends = [(dx, -1), (dx, 1)] if dy == 0 else [(-1, dy), (1, dy)]
        for turning, other in (ends, ends[::-1]):
            if turns(*turning) and mark(*other) != centre:
                return mark(dx, dy)
        return centre

    if scale == 2:
        return [[corner(-1, -1), corner(1, -1)],
                [corner(-1, 1), corner(1, 1)]]
    return [[corner(-1, -1), edge(0, -1), corner(1, -1)],
            [edge(-1, 0), centre, edge(1, 0)],
            [corner(-1, 1), edge(0, 1), corner(1, 1)]]


def on_outline(rows, x, y, width):
    """Whether the pixel lies within width steps (up, down, left, right) of
    the outside: the outline is as wide as one pixel of the 1x lamp."""
    return any(not inside(rows, x + dx, y + dy)
               for dy in range(-width, width + 1)
               for dx in range(-width + abs(dy), width - abs(dy) + 1))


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


def lit_rim(rows, light):
    """The outline pixels of the 1x lamp, each with whether it faces the light."""
    size = len(rows)
    return {(x, y): bool(light) and faces_light(rows, x, y, light)
            for y in range(size) for x in range(size)
            if inside(rows, x, y) and on_outline(rows, x, y, 1)}


def lit_at(rim, x, y, scale):
    """Whether the outline pixel x, y of the lamp at that scale is lit: as the
    1x rim pixels nearest to it are, so a finer lamp lights the same stretches
    of rim as the 1x one. Between a lit and an unlit one it stays unlit, the
    same at either end of a lit stretch."""
    def distance(rim_pixel):
        """Squared, between the pixels' centres, in half pixels of the finer lamp."""
        rx, ry = rim_pixel
        return ((2 * rx + 1) * scale - 2 * x - 1) ** 2 + ((2 * ry + 1) * scale - 2 * y - 1) ** 2

    nearest = min(map(distance, rim))
    return all(lit for rim_pixel, lit in rim.items() if distance(rim_pixel) == nearest)


def draw(rows, variant, scale):
    """The lamp of that drawing in palette indices, scale times its size."""
    light, glint = VARIANTS[variant]
    rim = lit_rim(rows, light)
    finer = scaled_up(rows, scale)
    size = len(finer)
    pixels = [[OLIVE] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            mark = finer[y][x]
            if mark == ".":
                continue
            if on_outline(finer, x, y, scale):
                # A smoothed glint may reach the finer outline, which then takes it.
                assert scale > 1 or mark == "#", f"glint on the outline at {x},{y}"
                pixels[y][x] = WHITE if lit_at(rim, x, y, scale) else GREY
            elif mark == glint:
                pixels[y][x] = WHITE
            else:
                pixels[y][x] = shading(x, y, scale)
    return pixels


def shading(x, y, scale):
    """The chequer: grey where x + y is even at 1x, where it is odd on the
    finer lamps. Either way lamp colour lines a 45-degree outline inside,
    instead of a row of grey that would make the outline look thicker."""
    grey_parity = 0 if scale == 1 else 1
    return GREY if (x + y) % 2 == grey_parity else SILVER


def bmp(pixels):
    """A bottom-up 4-bit BITMAPINFOHEADER bitmap, rows padded to 4 bytes."""
    size = len(pixels)
    row_bytes = (size * 4 + 31) // 32 * 4
    image = bytearray()
    for row in reversed(pixels):
        packed = bytearray(row_bytes)
        for x, index in enumerate(row):
            packed[x // 2] |= index << (4 if x % 2 == 0 else 0)
        image += packed
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 4, 0, len(image),
                              0, 0, len(PALETTE), 0)
    return file_header + info_header + palette + image


# The scales the lamps are drawn at, and how a file name marks them.
SCALES = {1: "", 2: "@2x", 3: "@3x"}


def main():
    here = pathlib.Path(__file__).resolve().parent
    for scale, tag in SCALES.items():
        for base, rows in SHAPES.items():
            for suffix in VARIANTS:
                (here / f"{base}{suffix}{tag}.bmp").write_bytes(bmp(draw(rows, suffix, scale)))


if __name__ == "__main__":
    main()
