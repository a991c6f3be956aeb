#!/usr/bin/env python3
"""Writes the stand-in icon archive: the folder entry "icon/", then 354 deflated 136 x 136 RGBA PNG
images icon/1.png ... icon/354.png in text order of their names. The output depends on nothing but
this script (fixed time stamps, fixed compression level), so every build gives the same bytes."""
import colorsys
import math
import struct
import sys
import zlib

SIZE, CENTRE, COUNT = 136, 68, 354
DOS_TIME, DOS_DATE = 10 << 11, (2024 - 1980) << 9 | 5 << 5 | 20   # 2024-05-20 10:00:00
FILETIME = (1716199200 + 11644473600) * 10_000_000                 # the same moment
NTFS_EXTRA = struct.pack('<HHIHH3Q', 0x000A, 32, 0, 1, 24, FILETIME, FILETIME, FILETIME)


def box(x, y, half, radius):
    qx, qy = abs(x) - half + radius, abs(y) - half + radius
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def triangle(x, y, r=34):
    k = math.sqrt(3)
    x, y = abs(x) - r, -y + r / k + 6
    if x + k * y > 0:
        x, y = (x - k * y) / 2, (-k * x - y) / 2
    x -= min(max(x, -2 * r), 0)
    return -math.hypot(x, y) * math.copysign(1, y) - 3


# Signed distances (negative inside) of the white sign drawn on each tile, one per number mod 6.
SHAPES = [
    lambda x, y: math.hypot(x, y) - 30,
    lambda x, y: abs(math.hypot(x, y) - 25) - 8,
    lambda x, y: box(x, y, 27, 9),
    lambda x, y: (abs(x) + abs(y) - 38) / math.sqrt(2),
    lambda x, y: min(box(x, y * 3.4, 34, 4), box(x * 3.4, y, 34, 4)),
    triangle,
]


def coverage(distance):
    return round(min(max(0.5 - distance, 0), 1) * 16)


def key_rows(shape):
    """Per pixel: tile coverage, sign coverage and gradient step, packed into one key."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            x, y = px + 0.5 - CENTRE, py + 0.5 - CENTRE
            tile, sign = coverage(box(x, y, 62, 28)), coverage(shape(x, y))
            row.append((tile * 17 + sign) * 34 + (px + py) // 8)
        rows.append(row)
    return rows


def pixel(key, light, dark):
    tile, sign, step = key // 34 // 17, key // 34 % 17, key % 34
    if tile == 0:
        return b'\0\0\0\0'
    base = [a + (b - a) * step / 33 for a, b in zip(light, dark)]
    mix = sign / 16 * 0.95
    return bytes(round((c + (1 - c) * mix) * 255) for c in base) + bytes([tile * 255 // 16])


def png(n, rows):
    hue = (n * 0.618034) % 1
    light = colorsys.hsv_to_rgb(hue, 0.50, 0.98)
    dark = colorsys.hsv_to_rgb((hue + 0.05) % 1, 0.80, 0.78)
    lut = {}
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for key in row:
            if key not in lut:
                lut[key] = pixel(key, light, dark)
            raw += lut[key]

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    header = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def deflate(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


def archive(entries):
    """entries: (name, data, deflated). Local headers without extra field, NTFS times centrally."""
    body, directory = bytearray(), bytearray()
    for name, data, deflated in entries:
        packed, method = (deflate(data), 8) if deflated else (data, 0)
        crc, folder = zlib.crc32(data), name.endswith('/')
        fields = struct.pack('<HHHHIIIH', 0, method, DOS_TIME, DOS_DATE, crc, len(packed),
                             len(data), len(name))
        version = 10 if folder else 20
        directory += (struct.pack('<IHH', 0x02014B50, 63, version) + fields +
                      struct.pack('<HHHHII', len(NTFS_EXTRA), 0, 0, 0, 0x10 if folder else 0x20,
                                  len(body)) + name.encode() + NTFS_EXTRA)
        body += struct.pack('<IH', 0x04034B50, version) + fields + b'\0\0' + name.encode() + packed
    end = struct.pack('<IHHHHIIH', 0x06054B50, 0, 0, len(entries), len(entries), len(directory),
                      len(body), 0)
    return bytes(body + directory + end)


def main(output):
    rows = [key_rows(shape) for shape in SHAPES]
    names = sorted((f'icon/{n}.png', n) for n in range(1, COUNT + 1))
    entries = [('icon/', b'', False)]
    entries += [(name, png(n, rows[n % len(SHAPES)]), True) for name, n in names]
    with open(output, 'wb') as out:
        out.write(archive(entries))


if __name__ == '__main__':
    main(sys.argv[1])
