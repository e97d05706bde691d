#!/usr/bin/env python3
"""Draws the program's named pictures: titles, border strip, set-up backdrop, award stars and icon.

Notation and lettering are engraved by LilyPond; ImageMagick colours, turns and
composes the pieces. BMP pictures are written with a small palette and RLE8
compression; the PICT pictures are written by ImageMagick (PICT 2: the screen
star and the small title with a palette, the printed star in direct colour).

Usage: make_pictures.py OUTPUT_DIR
"""

import math
import os
import subprocess
import sys
import tempfile

import imaging

RESOLUTION = 600  # engravings are drawn large and scaled down to their place

NAVY = "#1f3f7f"
STRIP_BLUE = "#3a5f9f"
PALE_BLUE = "#c9d6ea"
GOLD = "#f2c230"
DARK_GOLD = "#9a6a00"

STAFF = r"""\version "2.24.0"
#(set-global-staff-size %(size)d)
\paper { indent = 0 ragged-right = ##t tagline = ##f }
\layout { \context { \Score \remove "Bar_number_engraver" } }
\score {
  \new Staff \with { \omit TimeSignature %(staff)s } { \cadenzaOn %(music)s \bar "" }
}
"""

MARKUP = r"""\version "2.24.0"
\paper { tagline = ##f }
\markup { %s }
"""

TITLE_FIGURE = r"\clef treble e'8[ g' c''] e''4"
STRIP_MELODIES = [
    r"c''8[ d'' e'' f''] g''4 e'' c''8[ b' a' g'] f'4 a' c''8[ e'' d'' c''] b'4 g' e''8[ d'' c'' b'] c''2"
    r" g'8[ a' b' c''] d''4 b' g'8[ a' b' g'] c''2",
    r"e''4 g''8[ f''] e''[ d'' c'' d''] e''4 c'' a'8[ b' c'' a'] g'4 e'8[ f'] g'[ a' b' c''] d''2"
    r" f''4 d''8[ c''] b'[ a' g' b'] c''2 e''4 c''8[ e''] g''2",
]


class Workshop:
    """A scratch folder with the engravings and helpers for ImageMagick."""

    def __init__(self, workdir):
        self.workdir = workdir
        self.count = 0

    def path(self, stem):
        self.count += 1
        return os.path.join(self.workdir, "%s-%d.png" % (stem, self.count))

    def engrave(self, source):
        self.count += 1
        return imaging.engrave(source, self.workdir, "e%d" % self.count, RESOLUTION)

    def staff(self, music, size=20, staff=""):
        return self.engrave(STAFF % {"size": size, "music": music, "staff": staff})

    def markup(self, markup):
        return self.engrave(MARKUP % markup)

    def piece(self, source, operations):
        """Runs ImageMagick on one source picture (trimmed first); returns (path, width, height)."""
        out = self.path("piece")
        subprocess.run([imaging.CONVERT, source, "-strip", "-colorspace", "sRGB", "-trim", "+repage",
                        *operations, out], check=True)
        size = subprocess.run([imaging.CONVERT, out, "-format", "%w %h", "info:"], check=True,
                              stdout=subprocess.PIPE, text=True).stdout.split()
        return out, int(size[0]), int(size[1])

    def compose(self, width, height, layers, background="white"):
        """Lays (path, x, y) layers on a canvas, darker pixels winning; returns the canvas path."""
        out = self.path("canvas")
        args = ["-size", "%dx%d" % (width, height), "xc:" + background]
        for path, x, y in layers:
            args += [path, "-geometry", "%+d%+d" % (x, y), "-compose", "Darken", "-composite"]
        subprocess.run([imaging.CONVERT, *args, "-alpha", "off", out], check=True)
        return out


def coloured(colour, height=None, width=None):
    """ImageMagick operations: scale to a box and turn black ink into the colour."""
    ops = []
    if height or width:
        ops += ["-resize", "%sx%s" % (width or "", height or "")]
    return ops + ["+level-colors", "%s,white" % colour]


def write_bmp(path, canvas, colours):
    picture = imaging.load_rgb([canvas, "+dither", "-colors", str(colours)])
    imaging.write_bmp_rle8(path, *imaging.rgb_palette(picture))


def write_pict(path, canvas, colours=None):
    """PICT 2 by ImageMagick: with a palette when colours is given, else in direct colour."""
    quantise = ["+dither", "-colors", str(colours)] if colours else ["-type", "TrueColor"]
    subprocess.run([imaging.CONVERT, canvas, "-strip", "-alpha", "off", *quantise, "PICT:" + path],
                   check=True)


def title(shop, width, height, figure_height, text_height):
    """The program title: a little figure of notes and the name, side by side and centred."""
    figure = shop.piece(shop.staff(TITLE_FIGURE), coloured("black", height=figure_height))
    name = shop.piece(shop.markup(r'\bold "Tonaric"'), coloured(NAVY, height=text_height))
    gap = text_height // 3
    left = (width - figure[1] - gap - name[1]) // 2
    return shop.compose(width, height, [
        (figure[0], left, (height - figure[2]) // 2),
        (name[0], left + figure[1] + gap, (height - name[2]) // 2),
    ])


def vertical_title(shop):
    """The name over a little figure, turned to read upwards: 95 x 170."""
    name = shop.piece(shop.markup(r'\bold "Tonaric"'), coloured(NAVY, width=150))
    figure = shop.piece(shop.staff(TITLE_FIGURE), coloured("black", height=34))
    canvas = shop.compose(170, 95, [
        (name[0], (170 - name[1]) // 2, 6),
        (figure[0], (170 - figure[1]) // 2, 95 - figure[2] - 4),
    ])
    turned = shop.path("turned")
    subprocess.run([imaging.CONVERT, canvas, "-rotate", "270", turned], check=True)
    return turned


def border_strip(shop):
    """Staves of notes turned on end, 100 x 410: any vertical slice of it still shows notes."""
    columns = []
    for melody in STRIP_MELODIES:
        staff = shop.piece(shop.staff(melody, size=14), ["-rotate", "90"] + coloured(STRIP_BLUE, width=44))
        columns.append(staff)
    layers = [(columns[0][0], 2, 0), (columns[1][0], 54, -60)]
    return shop.compose(100, 410, layers)


def drill_backdrop(shop):
    """The set-up window's backdrop, 571 x 227: pale notation clear of the controls."""
    melody = STRIP_MELODIES[0]
    staff = shop.piece(shop.staff(r"\clef treble " + melody, size=14), coloured(PALE_BLUE, height=44))
    clef = shop.piece(shop.markup(r'\musicglyph "clefs.G"'), coloured(PALE_BLUE, height=110))
    return shop.compose(571, 227, [(staff[0], 36, 178), (clef[0], 475, 8)])


def star_points(cx, cy, outer, inner):
    points = []
    for k in range(10):
        radius = outer if k % 2 == 0 else inner
        angle = -math.pi / 2 + k * math.pi / 5
        points.append("%.1f,%.1f" % (cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return " ".join(points)


def award_star(shop, width, height, shaded):
    """A gold five-pointed star with an eighth note in its middle."""
    cx, cy = width / 2, height * 0.53
    outer = min(width / 2, height / 1.9) - 3
    polygon = "polygon " + star_points(cx, cy, outer, outer * 0.45)
    stroke = str(max(2, round(width / 50)))
    star = shop.path("star")
    if shaded:
        fill = ["(", "-size", "%dx%d" % (width, height), "radial-gradient:#fff6c8-#d99a00", ")",
                "(", "-size", "%dx%d" % (width, height), "xc:black", "-fill", "white", "-draw", polygon, ")",
                "-alpha", "off", "-compose", "CopyOpacity", "-composite", "-background", "white",
                "-compose", "Over",
                "-flatten"]
    else:
        fill = ["-size", "%dx%d" % (width, height), "xc:white", "-fill", GOLD, "-draw", polygon]
    subprocess.run([imaging.CONVERT, *fill, "-fill", "none", "-stroke", DARK_GOLD, "-strokewidth", stroke,
                    "-draw", polygon, star], check=True)
    note = shop.piece(shop.staff("g'8", staff=r"\omit StaffSymbol \omit Clef"),
                      coloured("#3a2a00", height=round(outer * 0.8)))
    return shop.compose(width, height, [(star, 0, 0),
                                        (note[0], round(cx - note[1] / 2), round(cy - note[2] / 2))])


def icon(shop):
    """The program icon, 512 x 512: a white treble clef and a gold note on a navy tile.

    It is shown shrunk without smoothing, so it is drawn in bold shapes."""
    clef = shop.piece(shop.markup(r'\musicglyph "clefs.G"'), ["-resize", "x400", "-negate"])
    staff_lines = ["-draw", " ".join("rectangle 40,%d 472,%d" % (176 + 40 * k, 183 + 40 * k) for k in range(5))]
    out = shop.path("icon")
    subprocess.run([imaging.CONVERT, "-size", "512x512", "xc:white",
                    "-fill", NAVY, "-draw", "roundrectangle 8,8 503,503 72,72",
                    "-fill", "white", *staff_lines,
                    clef[0], "-geometry", "+70+%d" % (260 - clef[2] // 2), "-compose", "Lighten", "-composite",
                    "-fill", GOLD, "-draw", "translate 370,300 rotate -22 ellipse 0,0 40,28 0,360",
                    "-draw", "rectangle 399,120 411,296",
                    out], check=True)
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    with tempfile.TemporaryDirectory() as workdir:
        shop = Workshop(workdir)
        write_bmp(os.path.join(out_dir, "pProgramTitle.bmp"), title(shop, 480, 62, 58, 44), 48)
        write_pict(os.path.join(out_dir, "ProgramTitleSmall.pict"), title(shop, 322, 42, 38, 30), 48)
        write_bmp(os.path.join(out_dir, "pTitle_Vertical.bmp"), vertical_title(shop), 48)
        write_bmp(os.path.join(out_dir, "MusicNotesBackdrop"), border_strip(shop), 16)
        write_bmp(os.path.join(out_dir, "pDrillParamBackdrop.bmp"), drill_backdrop(shop), 16)
        write_pict(os.path.join(out_dir, "pAwardStarOnScreen.pict"), award_star(shop, 117, 108, False), 48)
        write_pict(os.path.join(out_dir, "pAwardStarPrint.pict"), award_star(shop, 200, 190, True))
        write_bmp(os.path.join(out_dir, "QuivelIcon512x512.bmp"), icon(shop), 64)


if __name__ == "__main__":
    main()
