"""PNG pictures without outside packages: decode (8-bit RGB/RGBA, not interlaced, as the game and
Chromium write them) and compare two frames the way the windowed test does: at most 0.5 % of the
pixels off by more than 32 in a channel and at most 2 % off by more than 8."""
import struct
import zlib


def decode(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and color in (2, 6) and interlace == 0, "unsupported PNG layout"
            channels = 4 if color == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def difference(png_a, png_b):
    """(share of pixels off by more than 8, share off by more than 32) over the RGB channels."""
    wa, ha, ca, ra = decode(png_a)
    wb, hb, cb, rb = decode(png_b)
    if (wa, ha) != (wb, hb):
        raise AssertionError(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
    over8 = over32 = 0
    for y in range(ha):
        la, lb = ra[y], rb[y]
        for x in range(wa):
            i, j = x * ca, x * cb
            worst = max(abs(la[i] - lb[j]), abs(la[i + 1] - lb[j + 1]), abs(la[i + 2] - lb[j + 2]))
            over8 += worst > 8
            over32 += worst > 32
    n = float(wa * ha)
    return over8 / n, over32 / n


def matches(png_a, png_b):
    over8, over32 = difference(png_a, png_b)
    return over32 <= 0.005 and over8 <= 0.02, over8, over32
