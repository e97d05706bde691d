#!/bin/sh
# Regenerates every picture and sound under resources/ (the help texts there are written by hand).
# Needs lilypond, imagemagick, sox and python3 (Debian packages lilypond, imagemagick, sox, python3);
# the build never runs this: the generated files are committed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../resources" && pwd)
python3 "$here/make_cards.py" "$out" >/dev/null
python3 "$here/make_pictures.py" "$out"
"$here/make_sounds.sh" "$out"
echo "written to $out"
