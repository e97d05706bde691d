"""Small raster helpers shared by the picture generators.

Pictures are held as (width, height, pixels) with pixels a bytes object of
grey levels (one byte per pixel) or of RGB triples (three bytes per pixel).
ImageMagick does the reading and drawing; writing the RLE8 BMP files is done
here so that the palette and the compression stay exactly as we want them.
"""

import os
import struct
import subprocess

CONVERT = os.environ.get("CONVERT", "convert")


def _read_pnm(data):
    """Parses a binary PGM (P5) or PPM (P6) with maxval 255."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic not in (b"P5", b"P6") or maxval != 255:
        raise ValueError("unexpected PNM from ImageMagick: %r maxval %d" % (magic, maxval))
    channels = 1 if magic == b"P5" else 3
    pixels = data[pos + 1:pos + 1 + width * height * channels]
    if len(pixels) != width * height * channels:
        raise ValueError("short PNM from ImageMagick")
    return width, height, pixels


def load_grey(args):
    """Runs ImageMagick with the given input arguments and returns a grey picture."""
    out = subprocess.run([CONVERT, *args, "-strip", "-background", "white", "-alpha", "remove",
                          "-colorspace", "Gray", "-depth", "8", "pgm:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    return _read_pnm(out)


def load_rgb(args):
    """Runs ImageMagick with the given input arguments and returns an RGB picture."""
    out = subprocess.run([CONVERT, *args, "-strip", "-background", "white", "-alpha", "remove",
                          "-colorspace", "sRGB", "-depth", "8", "ppm:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    return _read_pnm(out)


# White pixels that must lie between the ink of an engraved page and each edge of the page. Ink nearer
# an edge may have run off the page, and the picture cut from it would miss that part.
PAGE_MARGIN = 8


def _lilypond(source, workdir, name, resolution, options):
    """Runs LilyPond on a source text, writing PNG output under workdir/name."""
    ly = os.path.join(workdir, name + ".ly")
    with open(ly, "w", encoding="utf-8") as f:
        f.write(source)
    subprocess.run(["lilypond", "-s", "--png", "-dresolution=%d" % resolution, "-danti-alias-factor=4",
                    *options, "-o", os.path.join(workdir, name), ly], check=True)
    return os.path.join(workdir, name)


def engrave(source, workdir, name, resolution):
    """Runs LilyPond on a source text; returns the path of the PNG cropped to the notation.

    LilyPond crops to the notation's nominal extent, not to its ink: a glyph that overhangs its
    box (italic letters, the round end of a flat) loses what sticks out. engrave_ink keeps it."""
    return _lilypond(source, workdir, name, resolution, ["-dcrop", "-dno-print-pages"]) + ".cropped.png"


def engrave_ink(source, workdir, name, resolution):
    """Engraves a source text on a whole page and returns the grey picture cut to its ink.

    Refuses (ValueError naming `name`) notation that does not fit on one page or whose ink comes
    within PAGE_MARGIN pixels of the page's edge, where it would be cut."""
    path = _lilypond(source, workdir, name, resolution, []) + ".png"
    if not os.path.exists(path):
        raise ValueError("%s: LilyPond did not engrave the notation on one page" % name)
    page = load_grey([path])
    width, height, _ = page
    try:
        box = ink_box(page)
    except ValueError:
        raise ValueError("%s: LilyPond engraved a blank page" % name) from None
    left, top, right, bottom = box
    if min(left, top, width - right, height - bottom) < PAGE_MARGIN:
        raise ValueError("%s: the ink (columns %d..%d, rows %d..%d) comes within %d pixels of the edge of "
                         "the %dx%d engraved page, so the notation would be cut"
                         % (name, left, right - 1, top, bottom - 1, PAGE_MARGIN, width, height))
    return crop(page, *box)


def crop(picture, left, top, right, bottom):
    width, _, pixels = picture
    rows = [pixels[y * width + left:y * width + right] for y in range(top, bottom)]
    return right - left, bottom - top, b"".join(rows)


def ink_box(picture, threshold=250):
    """Bounding box (left, top, right, bottom; right/bottom exclusive) of the non-white pixels."""
    width, height, pixels = picture
    rows = [y for y in range(height) if min(pixels[y * width:(y + 1) * width]) < threshold]
    if not rows:
        raise ValueError("picture is blank")
    cols = [x for x in range(width) if min(pixels[x::width]) < threshold]
    return cols[0], rows[0], cols[-1] + 1, rows[-1] + 1


def staff_line_rows(picture, threshold=128):
    """Rows that are dark over at least 60 % of the width: the staff lines."""
    width, height, pixels = picture
    rows = []
    for y in range(height):
        row = pixels[y * width:(y + 1) * width]
        if sum(1 for v in row if v < threshold) >= 0.6 * width:
            rows.append(y)
    return rows


def blank_grey(width, height):
    return width, height, bytearray(b"\xff" * (width * height))


def paste_darker(canvas, picture, left, top):
    """Draws a grey picture onto a grey canvas, keeping the darker pixel of the two."""
    cw, ch, cpix = canvas
    pw, ph, ppix = picture
    if left < 0 or top < 0 or left + pw > cw or top + ph > ch:
        raise ValueError("picture %dx%d at (%d, %d) does not fit the %dx%d canvas"
                         % (pw, ph, left, top, cw, ch))
    for y in range(ph):
        src = ppix[y * pw:(y + 1) * pw]
        start = (top + y) * cw + left
        dst = cpix[start:start + pw]
        cpix[start:start + pw] = bytes(min(a, b) for a, b in zip(src, dst))


def grey_levels(picture, levels=16):
    """Quantises a grey picture to `levels` evenly spaced greys.

    Returns (palette, indices): palette a list of RGB triples, black first.
    """
    width, height, pixels = picture
    step = 255 / (levels - 1)
    lut = bytes(round(v / step) for v in range(256))
    palette = [(round(i * step),) * 3 for i in range(levels)]
    return palette, width, height, bytes(pixels).translate(lut)


def rgb_palette(picture):
    """Turns an RGB picture with at most 256 colours into (palette, indices)."""
    width, height, pixels = picture
    colours = sorted({pixels[i:i + 3] for i in range(0, len(pixels), 3)})
    if len(colours) > 256:
        raise ValueError("%d colours do not fit an 8-bit palette" % len(colours))
    index = {c: i for i, c in enumerate(colours)}
    indices = bytes(index[pixels[i:i + 3]] for i in range(0, len(pixels), 3))
    return [tuple(c) for c in colours], width, height, indices


def _rle8_row(row):
    """Encodes one row of palette indices in BMP RLE8 (without the end-of-line mark)."""
    out = bytearray()
    n = len(row)
    i = 0
    literal_start = 0

    def flush_literal(end):
        start = literal_start
        while start < end:
            count = min(255, end - start)
            if count >= 3:
                out.extend((0, count))
                out.extend(row[start:start + count])
                if count % 2:
                    out.append(0)
            else:
                for k in range(count):
                    out.extend((1, row[start + k]))
            start += count

    while i < n:
        run = 1
        while i + run < n and run < 255 and row[i + run] == row[i]:
            run += 1
        if run >= 3:
            flush_literal(i)
            out.extend((run, row[i]))
            i += run
            literal_start = i
        else:
            i += run
    flush_literal(n)
    return out


def write_bmp_rle8(path, palette, width, height, indices):
    """Writes an 8-bit palette BMP with RLE8 compression (rows stored bottom-up)."""
    data = bytearray()
    for y in range(height - 1, -1, -1):
        data += _rle8_row(indices[y * width:(y + 1) * width])
        data += b"\x00\x00"
    data[-2:] = b"\x00\x01"  # the last end-of-line becomes end-of-bitmap
    colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(colour_table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(data), 2835, 2835,
                              len(palette), len(palette))
    with open(path, "wb") as f:
        f.write(file_header + info_header + colour_table + data)
