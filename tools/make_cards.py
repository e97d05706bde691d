#!/usr/bin/env python3
"""Engraves the 88 flash-card faces p1.bmp .. p88.bmp from cards.tsv.

Each card is 800 x 600, white, with black notation engraved by LilyPond and
stored as an 8-bit BMP with RLE8 compression and a 16-level grey palette.
The round window lays the correct-answer label over the band y 7..72 of the
card, so everything is drawn below y = 90. Cards of one layout put their
staff at the same height, so that only the notes move from card to card.

Usage: make_cards.py OUTPUT_DIR
"""

import concurrent.futures
import os
import sys
import tempfile

import imaging

HERE = os.path.dirname(os.path.abspath(__file__))
CARD_WIDTH, CARD_HEIGHT = 800, 600
TOP = 90  # nothing is drawn above this row
RESOLUTION = 288  # a staff space in pixels is the staff size in points

# Layout -> (LilyPond staff size, line width in mm or 0 for as wide as the notation,
#            row of the card on which the middle of the staff lines stands, or None to centre).
LAYOUTS = {
    "grand": (26, 52, 345),
    "treble": (30, 60, 345),
    "bass": (30, 60, 345),
    "solfege-treble": (30, 60, 365),
    "solfege-bass": (30, 60, 365),
    "clef": (48, 0, 345),
    "plain": (48, 0, 345),
    "glyph": (20, 0, None),
}

PREAMBLE = r"""\version "2.24.0"
#(set-global-staff-size %(size)d)
\paper {
  indent = 0
  %(width)s
  tagline = ##f
}
\layout {
  \context {
    \Score
    \remove "Bar_number_engraver"
    \override SpacingSpanner.uniform-stretching = ##t
  }
  \context { \Staff \omit TimeSignature }
}
"""

ONE_NOTE = r"""\score {
  \new Staff { \clef %(clef)s \cadenzaOn s1 %(music)s s1 \bar "" }
}
"""

SCORES = {
    "grand": r"""\score {
  \new PianoStaff <<
    \new Staff { \clef treble %(music)s s1 \bar "|" }
    \new Staff { \clef bass %(music)s s1 \bar "|" }
  >>
}
""",
    "treble": ONE_NOTE,
    "bass": ONE_NOTE,
    "solfege-treble": ONE_NOTE,
    "solfege-bass": ONE_NOTE,
    "clef": r"""\score {
  \new Staff { \clef %(music)s \cadenzaOn s2 \bar "" }
}
""",
    "plain": r"""\score {
  \new Staff \with {
    \omit Clef
    \override TupletNumber.font-size = #2
  } { \cadenzaOn s8 %(music)s s8 \bar "" }
  \layout { \context { \Score \override SpacingSpanner.spacing-increment = #0.5 } }
}
""",
    # Centred on the page: a glyph drawn around its origin (a coda) would stick out of the left margin.
    "glyph": r"""\markup \fill-line { \scale #'(6 . 6) { %(music)s } }
""",
}

LABEL = r"""\version "2.24.0"
\paper { tagline = ##f }
\markup \sans "C Major"
"""


def read_table(path):
    cards = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            number, layout, music = line.split("\t")
            if layout not in LAYOUTS:
                raise ValueError("card %s: unknown layout %r" % (number, layout))
            cards[int(number)] = (layout, music)
    if sorted(cards) != list(range(1, 89)):
        raise ValueError("the table must hold exactly the cards 1 to 88")
    return cards


def card_picture(layout, music, label, workdir, name):
    size, line_width, staff_centre = LAYOUTS[layout]
    width = ("line-width = %d\\mm ragged-right = ##f" % line_width) if line_width else "ragged-right = ##t"
    clef = layout.rsplit("-", 1)[-1]
    source = PREAMBLE % {"size": size, "width": width} + SCORES[layout] % {"music": music, "clef": clef}
    notation = imaging.engrave_ink(source, workdir, name, RESOLUTION)
    nw, nh, _ = notation
    left = (CARD_WIDTH - nw) // 2
    if staff_centre is None:
        top = TOP + (CARD_HEIGHT - TOP - nh) // 2
    else:
        lines = imaging.staff_line_rows(notation)
        top = staff_centre - (lines[0] + lines[-1]) // 2
    if left < 0 or top < TOP or top + nh > CARD_HEIGHT:
        raise ValueError("%s: the %dx%d notation does not fit below y = %d" % (name, nw, nh, TOP))
    card = imaging.blank_grey(CARD_WIDTH, CARD_HEIGHT)
    imaging.paste_darker(card, notation, left, top)
    if layout.startswith("solfege-"):
        imaging.paste_darker(card, label, 40, TOP + 16)
    return card


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    cards = read_table(os.path.join(HERE, "cards.tsv"))
    with tempfile.TemporaryDirectory() as workdir:
        label = imaging.engrave_ink(LABEL, workdir, "label", RESOLUTION)

        def make(number):
            layout, music = cards[number]
            card = card_picture(layout, music, label, workdir, "p%d" % number)
            imaging.write_bmp_rle8(os.path.join(out_dir, "p%d.bmp" % number), *imaging.grey_levels(card))
            return number

        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
            try:
                for number in pool.map(make, sorted(cards)):
                    print("p%d.bmp" % number)
            except ValueError as error:
                sys.exit("make_cards.py: %s" % error)


if __name__ == "__main__":
    main()
