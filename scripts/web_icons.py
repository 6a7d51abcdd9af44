"""Draws the web app's icons: a light paw print on a warm round tile, as PNG files.

Our own drawing, made at build time by scripts/web_pack.py; nothing is read from elsewhere.
"""
import math
import struct
import zlib

BACK = (0x1B, 0x0E, 0x07)   # the page's background
TILE = (0xC8, 0x6A, 0x1E)   # savanna orange
PAW = (0xF6, 0xDC, 0xB4)    # the loading text's cream

# Shapes in a unit square: (centre x, centre y, radius x, radius y, tilt in radians).
PADS = [(0.50, 0.64, 0.17, 0.14, 0.0),
        (0.30, 0.44, 0.07, 0.09, -0.35), (0.42, 0.35, 0.07, 0.095, -0.12),
        (0.58, 0.35, 0.07, 0.095, 0.12), (0.70, 0.44, 0.07, 0.09, 0.35)]


def _ellipse_distance(x, y, pad):
    cx, cy, rx, ry, tilt = pad
    dx, dy = x - cx, y - cy
    c, s = math.cos(tilt), math.sin(tilt)
    u, v = dx * c + dy * s, -dx * s + dy * c
    k = math.hypot(u / rx, v / ry)
    return (k - 1.0) * min(rx, ry)  # roughly the distance outside the edge


def _mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def draw(size):
    """RGB rows of an icon `size` pixels square."""
    px = 1.0 / size
    rows = []
    for j in range(size):
        y = (j + 0.5) * px
        row = bytearray()
        for i in range(size):
            x = (i + 0.5) * px
            # The tile: a circle filling the square, so masked launchers keep the paw whole.
            tile = min(1.0, max(0.0, 0.5 - (math.hypot(x - 0.5, y - 0.5) - 0.5) / px))
            paw = 0.0
            for pad in PADS:
                paw = max(paw, min(1.0, max(0.0, 0.5 - _ellipse_distance(x, y, pad) / px)))
            row += bytes(_mix(_mix(BACK, TILE, tile), PAW, paw))
        rows.append(bytes(row))
    return rows


def png(size):
    """The icon as PNG bytes."""
    raw = b"".join(b"\x00" + r for r in draw(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
