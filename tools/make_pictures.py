#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws the pictures embedded in the game and writes them as BMP files.

    python3 tools/make_pictures.py [OUTPUT_DIR] [--preview PNG_DIR]

OUTPUT_DIR defaults to resources/ next to this folder; --preview also writes
PNGs of the photograph and the icon (enlarged) for looking at them. Besides the
BMPs it writes each cell picture at double resolution (bitmap0@2x.bmp and so
on, for screens with a device pixel ratio of 2) and the program icon as PNGs
of 16 to 256 pixels for the desktop (icons/stapelino-N.png), and the same
pictures as BMPs of 32 bits a pixel for the window's title bar
(icons/stapelino-N.bmp), which the program takes as they lie. The output is kept in
the repository; run this only after changing a picture here. Every picture is
drawn the same way each time (the photograph from a fixed seed), so running it
again reproduces the committed files byte for byte.
"""

import math
import random
import struct
import sys
import zlib
from pathlib import Path

# The classic 16-colour palette; it holds every colour of the cell pictures.
VGA16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

# 256 colours: the 16 above, a 6 x 6 x 6 colour cube and a ramp of 24 greys.
PALETTE256 = (
    VGA16
    + [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    + [(8 + 10 * i,) * 3 for i in range(24)]
)

LIGHT_GREY = (0xC0, 0xC0, 0xC0)
DARK_GREY = (0x80, 0x80, 0x80)
RED = (0xFF, 0x00, 0x00)
BLUE = (0x00, 0x00, 0xFF)
DARK_RED = (0x80, 0x00, 0x00)
DARK_BLUE = (0x00, 0x00, 0x80)

CELL_SIZE = 32

# (disc, background, bits per pixel) of bitmap0 to bitmap7: the dimmed pieces
# are stored with 256 colours, the others with 16.
CELL_PICTURES = [
    (LIGHT_GREY, DARK_GREY, 4),  # empty cell
    (RED, DARK_GREY, 4),  # red piece
    (BLUE, DARK_GREY, 4),  # blue piece
    (DARK_RED, DARK_GREY, 8),  # dimmed red
    (DARK_BLUE, DARK_GREY, 8),  # dimmed blue
    (RED, LIGHT_GREY, 4),  # red turn indicator
    (BLUE, LIGHT_GREY, 4),  # blue turn indicator
    (DARK_GREY, LIGHT_GREY, 4),  # neutral turn indicator
]

# The disc holds every pixel whose centre lies within sqrt(866) / 2 (about
# 14.71) pixels of the square's centre, which gives exactly 688 pixels. The
# test is done in doubled coordinates, where pixel centres are odd integers,
# so it stays exact and the disc is symmetric in both axes and diagonals.
# The double-resolution pictures use the same radius measured in their own
# pixels (twice as many), which gives 2708 pixels.
DISC_RADIUS_SQUARED_X4 = 866
DISC_PIXELS = {1: 688, 2: 2708}  # by scale


def in_disc(x, y, scale=1):
    size = CELL_SIZE * scale
    dx = 2 * x + 1 - size
    dy = 2 * y + 1 - size
    return dx * dx + dy * dy <= DISC_RADIUS_SQUARED_X4 * scale * scale


# ---------------------------------------------------------------- file formats


def bmp_bytes(width, height, bits, rows, palette=None):
    """A BMP file of top-to-bottom rows: palette indices for 4 and 8 bits,
    (r, g, b) tuples for 24 and 32 bits."""
    stride = (width * bits + 31) // 32 * 4
    data = bytearray()
    for row in reversed(rows):  # BMP stores the bottom row first
        line = bytearray()
        if bits == 4:
            padded = list(row) + [0] * (width % 2)
            for i in range(0, len(padded), 2):
                line.append(padded[i] << 4 | padded[i + 1])
        elif bits == 8:
            line.extend(row)
        elif bits == 24:
            for r, g, b in row:
                line.extend((b, g, r))
        else:  # 32 bits: the fourth byte unused, 0xFF as in a pixel of Qt's RGB32
            for r, g, b in row:
                line.extend((b, g, r, 0xFF))
        line.extend(bytes(stride - len(line)))
        data.extend(line)

    colours = palette or []
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    offset = 14 + 40 + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info_header = struct.pack(
        "<IiiHHIIiiII",
        40, width, height, 1, bits, 0, len(data), 2835, 2835, len(colours), 0,
    )
    return file_header + info_header + table + bytes(data)


def png_bytes(width, height, rows):
    """A PNG of (r, g, b) rows, for looking at the photograph while drawing it."""

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def indexed(rows, palette):
    lookup = {colour: i for i, colour in reversed(list(enumerate(palette)))}
    return [[lookup[px] for px in row] for row in rows]


# ------------------------------------------------------------ cell pictures


def cell_picture(disc, background, scale=1):
    size = CELL_SIZE * scale
    return [[disc if in_disc(x, y, scale) else background for x in range(size)]
            for y in range(size)]


# ------------------------------------------------------------------- icon

# A game in progress on a five by four board, top row first:
# '.' empty, 'x' red, 'o' blue.
ICON_BOARD = [
    ".....",
    "..x..",
    ".oxo.",
    "xoxox",
]


ICON_SIZE, ICON_PITCH, ICON_DISC = 32, 6, 5  # discs 5 pixels across, 1 pixel apart
ICON_LEFT = (ICON_SIZE - (5 * ICON_PITCH - 1)) // 2
ICON_TOP = (ICON_SIZE - (4 * ICON_PITCH - 1)) // 2
ICON_COLOUR = {".": LIGHT_GREY, "x": RED, "o": BLUE}

# The sizes of the desktop icon theme; 32 is the embedded icon itself.
DESKTOP_ICON_SIZES = [16, 32, 48, 64, 128, 256]


def icon_picture():
    size, pitch, disc = ICON_SIZE, ICON_PITCH, ICON_DISC
    rows = [[DARK_GREY] * size for _ in range(size)]
    for r, line in enumerate(ICON_BOARD):
        for c, code in enumerate(line):
            for y in range(disc):
                for x in range(disc):
                    # a 5 x 5 square without its corners
                    if (2 * x - 4) ** 2 + (2 * y - 4) ** 2 <= 20:
                        rows[ICON_TOP + r * pitch + y][ICON_LEFT + c * pitch + x] = ICON_COLOUR[code]
    return rows


def icon_small():
    """The 16-pixel icon: too small for round discs, so each disc is a square
    of 2 x 2 pixels, 1 pixel apart, like the 32-pixel icon at half size."""
    size, pitch, disc = 16, 3, 2
    left, top = (size - (5 * pitch - 1)) // 2, (size - (4 * pitch - 1)) // 2
    rows = [[DARK_GREY] * size for _ in range(size)]
    for r, line in enumerate(ICON_BOARD):
        for c, code in enumerate(line):
            for y in range(disc):
                for x in range(disc):
                    rows[top + r * pitch + y][left + c * pitch + x] = ICON_COLOUR[code]
    return rows


def icon_render(size):
    """The icon's design drawn at a larger size: the same board and colours,
    with round discs whose edges are smoothed by 4 x 4 samples per pixel.
    Measures are those of the 32-pixel icon, scaled."""
    f = size / ICON_SIZE
    radius = ICON_DISC / 2 * f
    centres = [((ICON_LEFT + c * ICON_PITCH + ICON_DISC / 2) * f,
                (ICON_TOP + r * ICON_PITCH + ICON_DISC / 2) * f, ICON_COLOUR[code])
               for r, line in enumerate(ICON_BOARD) for c, code in enumerate(line)]
    samples = [(i + 0.5) / 4 for i in range(4)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # each disc covers its own square of the grid, so one is enough
            cx, cy, colour = min(centres, key=lambda d: (d[0] - x - 0.5) ** 2 + (d[1] - y - 0.5) ** 2)
            inside = sum((x + sx - cx) ** 2 + (y + sy - cy) ** 2 <= radius * radius
                         for sx in samples for sy in samples) / 16
            row.append(tuple(round(c) for c in mix(DARK_GREY, colour, inside)))
        rows.append(row)
    return rows


# ------------------------------------------------------------- photograph

PHOTO_WIDTH = 209
PHOTO_HEIGHT = 273
PHOTO_SEED = 1961


class Noise:
    """Smooth value noise on a lattice, summed over octaves."""

    def __init__(self, rng, size=64):
        self.size = size
        self.values = [rng.random() for _ in range(size * size)]

    def value(self, x, y):
        n = self.size
        xi, yi = math.floor(x), math.floor(y)
        fx, fy = x - xi, y - yi
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        v = self.values
        a = v[(yi % n) * n + xi % n]
        b = v[(yi % n) * n + (xi + 1) % n]
        c = v[((yi + 1) % n) * n + xi % n]
        d = v[((yi + 1) % n) * n + (xi + 1) % n]
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy

    def fbm(self, x, y, octaves=4):
        total, amplitude, norm = 0.0, 1.0, 0.0
        for _ in range(octaves):
            total += amplitude * self.value(x, y)
            norm += amplitude
            x, y, amplitude = x * 2.03 + 17.1, y * 2.03 + 5.3, amplitude * 0.5
        return total / norm


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def scale(colour, f):
    return tuple(c * f for c in colour)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[(0.0, 0.0, 0.0)] * width for _ in range(height)]

    def blend(self, x, y, colour, alpha):
        if 0 <= x < self.width and 0 <= y < self.height and alpha > 0:
            self.px[y][x] = mix(self.px[y][x], colour, alpha)

    def rows(self):
        return [[tuple(min(255, max(0, round(c))) for c in px) for px in row]
                for row in self.px]


def coverage(distance):
    """Anti-aliased coverage of a pixel whose centre lies `distance` inside an edge."""
    return min(max(distance + 0.5, 0.0), 1.0)


def photo_picture():
    rng = random.Random(PHOTO_SEED)
    noise = Noise(rng)
    w, h = PHOTO_WIDTH, PHOTO_HEIGHT
    canvas = Canvas(w, h)

    def rough(x, seed, size):
        return size * (noise.fbm(x / 23 + seed, seed / 7, 3) - 0.5)

    # Hazy mountains far behind, and the hillside rising to the right.
    far = [112 - 20 * math.exp(-((x - 45) / 50) ** 2) + rough(x, 40, 14) for x in range(w)]
    hill = [150 - 78 * (x / w) ** 1.3 + rough(x, 150, 8) for x in range(w)]
    # Where the wood gives way to the meadow, lower down the slope.
    edge = [hill[x] + 48 + 0.075 * x + rough(x, 77, 26) for x in range(w)]

    def path_centre(y):
        return 62 + (h - y) * 0.55 + 9 * math.sin(y / 14)

    # Sky with a few soft clouds, paler towards the horizon.
    for y in range(h):
        for x in range(w):
            sky = mix((62, 112, 190), (200, 220, 236), (y / 140) ** 1.3)
            cloud = noise.fbm(x / 40, y / 14 + 30, 5)
            cloud = min(max((cloud - 0.55) * 4.5, 0.0), 1.0) * max(0.0, 1 - y / 100)
            canvas.px[y][x] = mix(sky, (250, 250, 252), cloud * 0.9)

    for x in range(w):
        for y in range(int(far[x]) - 1, h):
            shade = noise.fbm(x / 9, y / 9 + 60, 3)
            colour = mix((108, 134, 160), (150, 170, 186), (y - far[x]) / 40 + shade * 0.3)
            canvas.blend(x, y, colour, coverage(y - far[x]))

    # Meadow, darker under the wood and in the valley.
    for x in range(w):
        for y in range(int(hill[x]) - 1, h):
            grass = noise.fbm(x / 6, y / 3, 4)
            colour = mix((72, 110, 48), (112, 150, 62), grass * 1.4 - 0.2)
            colour = mix(colour, (44, 70, 34), 0.6 * coverage(edge[x] - y))
            canvas.blend(x, y, colour, coverage(y - hill[x]))

    # A dirt path climbing from the bottom left up to the wood.
    for y in range(150, h):
        centre, half = path_centre(y), 0.6 + (y - 150) * 0.055
        for x in range(int(centre - half) - 1, int(centre + half) + 2):
            if y < edge[min(max(x, 0), w - 1)] - 4:
                continue
            dirt = mix((160, 132, 92), (120, 96, 66), noise.fbm(x / 3, y / 2 + 90, 3))
            canvas.blend(x, y, dirt, coverage(half - abs(x + 0.5 - centre)) * 0.9)

    # Trees, painted from the back to the front so nearer ones overlap and
    # those further up the slope, being further away, come out smaller.
    trees = []
    for _ in range(520):
        x = rng.uniform(-8, w + 8)
        xi = min(max(int(x), 0), w - 1)
        y = rng.uniform(hill[xi] + 2, edge[xi])
        trees.append((y, x, rng.random() < 0.6, rng.random()))
    for _ in range(7):  # a few single trees out on the meadow
        x = rng.uniform(0, w)
        y = rng.uniform(edge[int(x)] + 10, h - 40)
        if abs(x - path_centre(y)) > 14:
            trees.append((y, x, False, rng.random()))
    trees.sort()
    for y, x, conifer, tone in trees:
        size = 3.5 + (y - 70) * 0.09
        # a soft shadow falls to the right, away from the light
        for dy in range(-1, 2):
            for dx in range(int(size * 1.6)):
                canvas.blend(int(x + dx), int(y + dy), (30, 50, 26), 0.35 * (1 - dx / (size * 1.6)))
        if conifer:
            draw_conifer(canvas, x, y, size, tone)
        else:
            draw_broadleaf(canvas, x, y, size, tone, noise)

    # Tufts of grass and a few flowers in the foreground.
    for _ in range(1100):
        x = rng.randrange(w)
        y = rng.uniform(175, h)
        length = 2 + (y - 175) * 0.05
        colour = mix((46, 80, 32), (134, 170, 76), rng.random())
        lean = rng.uniform(-0.4, 0.4)
        for i in range(int(length)):
            canvas.blend(int(x + lean * i), int(y - i), colour, 0.7)
    for _ in range(60):
        x, y = rng.randrange(w), rng.randrange(190, h)
        colour = rng.choice([(236, 224, 110), (244, 244, 240), (206, 120, 186)])
        canvas.blend(x, y, colour, 0.9)

    # A gentle darkening towards the corners, as through a lens.
    for y in range(h):
        for x in range(w):
            d = ((x - w / 2) / w) ** 2 + ((y - h / 2) / h) ** 2
            canvas.px[y][x] = scale(canvas.px[y][x], 1 - 0.35 * d)
    return canvas.rows()


def draw_conifer(canvas, cx, base, size, tone):
    """A spruce: a narrow cone lit from the left, on a short trunk."""
    height = size * 2.6
    dark = mix((22, 52, 30), (36, 70, 36), tone)
    light = mix((52, 92, 46), (70, 110, 52), tone)
    trunk = base - size * 0.25
    for y in range(int(base - height) - 1, int(base) + 1):
        for x in range(int(cx - size) - 1, int(cx + size) + 2):
            px = x + 0.5
            if abs(px - cx) < size * 0.09 and trunk <= y + 0.5 <= base:
                canvas.blend(x, y, (70, 50, 34), 1.0)
                continue
            t = (y + 0.5 - (base - height)) / (height - size * 0.25)
            if t < 0 or t > 1:
                continue
            # slightly ragged layers of branches
            half = size * 0.7 * t * (0.85 + 0.15 * math.sin(t * 26))
            c = coverage(half - abs(px - cx))
            colour = light if px < cx - half * 0.15 else dark
            canvas.blend(x, y, colour, c)


def draw_broadleaf(canvas, cx, base, size, tone, noise):
    """A round crown of clustered foliage on a trunk."""
    radius = size * 0.95
    centre_y = base - size * 0.8 - radius
    light = mix((86, 124, 50), (116, 142, 56), tone)
    dark = mix((40, 72, 32), (60, 86, 36), tone)
    for y in range(int(centre_y - radius) - 1, int(base) + 1):
        for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
            px, py = x + 0.5, y + 0.5
            if abs(px - cx) < size * 0.1 and py > centre_y:
                canvas.blend(x, y, (82, 60, 40), 1.0)
            dx, dy = (px - cx) / radius, (py - centre_y) / radius
            lumpy = radius * (1 + 0.22 * (noise.fbm(px / 3, py / 3 + cx, 2) - 0.5))
            c = coverage(lumpy - math.hypot(px - cx, py - centre_y))
            lit = 0.5 - 0.5 * (dx * 0.7 + dy * 0.7) + 0.4 * (noise.value(px / 1.6, py / 1.6) - 0.5)
            canvas.blend(x, y, mix(dark, light, lit), c)


# ------------------------------------------------------------------- main


def main():
    args = sys.argv[1:]
    preview = None
    if "--preview" in args:  # also write PNGs of the photograph and the icon there
        i = args.index("--preview")
        preview = Path(args[i + 1])
        del args[i:i + 2]
    out = Path(args[0]) if args else Path(__file__).resolve().parent.parent / "resources"
    out.mkdir(parents=True, exist_ok=True)

    for number, (disc, background, bits) in enumerate(CELL_PICTURES):
        palette = VGA16 if bits == 4 else PALETTE256
        for scale, suffix in ((1, ""), (2, "@2x")):
            rows = cell_picture(disc, background, scale)
            assert sum(px == disc for row in rows for px in row) == DISC_PIXELS[scale]
            size = CELL_SIZE * scale
            (out / f"bitmap{number}{suffix}.bmp").write_bytes(
                bmp_bytes(size, size, bits, indexed(rows, palette), palette))

    icon = icon_picture()
    (out / "mainicon.bmp").write_bytes(bmp_bytes(32, 32, 4, indexed(icon, VGA16), VGA16))
    (out / "icons").mkdir(exist_ok=True)
    for size in DESKTOP_ICON_SIZES:
        rows = {16: icon_small(), ICON_SIZE: icon}.get(size) or icon_render(size)
        (out / "icons" / f"stapelino-{size}.png").write_bytes(png_bytes(size, size, rows))
        (out / "icons" / f"stapelino-{size}.bmp").write_bytes(bmp_bytes(size, size, 32, rows))

    photo = photo_picture()
    (out / "photo.bmp").write_bytes(bmp_bytes(PHOTO_WIDTH, PHOTO_HEIGHT, 24, photo))

    if preview:
        preview.mkdir(parents=True, exist_ok=True)
        (preview / "photo.png").write_bytes(png_bytes(PHOTO_WIDTH, PHOTO_HEIGHT, photo))
        big = [[px for px in row for _ in range(8)] for row in icon for _ in range(8)]
        (preview / "mainicon.png").write_bytes(png_bytes(256, 256, big))


if __name__ == "__main__":
    main()
