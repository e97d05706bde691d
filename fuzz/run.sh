#!/bin/sh
# Builds the libFuzzer targets (PICT reader, whole picture decoder, WAV header reader, sound path, key-file
# reader) with clang and runs each for a bounded time, starting from our own resource files. Not part of the
# build or CI.
# Needs: clang, libclang-rt-14-dev, the Qt development packages and libpulse-dev.
# Usage: fuzz/run.sh [SECONDS_PER_TARGET]     (default 60; output in build-fuzz/, or $FUZZ_OUT)
# Crashing inputs are written to <output>/crashes/; the script exits 1 when any target found one.
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out=${FUZZ_OUT:-$root/build-fuzz}
mkdir -p "$out/crashes"

cxxflags="-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
qt_cflags=$(pkg-config --cflags Qt6Gui)
qt_libs=$(pkg-config --libs Qt6Gui)

build() {
    name=$1
    shift
    # shellcheck disable=SC2086
    clang++ $cxxflags -I"$root" $qt_cflags "$root/fuzz/$name.cpp" "$@" $qt_libs -o "$out/$name"
}

# seed NAME FILE...: copies the files into the target's corpus folder
seed() {
    name=$1
    shift
    mkdir -p "$out/corpus/$name"
    cp "$@" "$out/corpus/$name/"
}

build fuzz_pict "$root/platform/PictReader.cpp"
build fuzz_picture "$root/platform/PictureDecoder.cpp" "$root/platform/PictReader.cpp"
build fuzz_wav "$root/platform/WavReader.cpp"
# shellcheck disable=SC2046
build fuzz_sound "$root/platform/Sound.cpp" "$root/platform/Speakers.cpp" "$root/platform/WavReader.cpp" \
    $(pkg-config --cflags --libs Qt6Widgets libpulse)
build fuzz_keyfile "$root/app/KeyFile.cpp" "$root/platform/FileRead.cpp"

seed fuzz_pict "$root"/resources/*.pict
# Small pictures mutate much faster than our real ones; ImageMagick writes them when it is there.
if command -v convert >/dev/null; then
    convert -size 9x5 gradient:red-blue -type TrueColor "PICT:$out/corpus/fuzz_pict/tiny-direct.pict"
    convert -size 9x5 gradient:white-black -colors 4 "PICT:$out/corpus/fuzz_pict/tiny-palette.pict"
fi
# The whole decoder: a few of our pictures of each kind and small BMPs (every layout ImageMagick writes), PNGs
# and the tiny PICTs above.
seed fuzz_picture "$root"/resources/*.pict "$root"/resources/p1.bmp "$root"/resources/pTitle_Vertical.bmp \
    "$root"/resources/MusicNotesBackdrop
if command -v convert >/dev/null; then
    cp "$out"/corpus/fuzz_pict/tiny-*.pict "$out/corpus/fuzz_picture/"
    small="$out/corpus/fuzz_picture/small"
    convert -size 7x5 gradient:white-black -colors 2 -type Palette "BMP3:$small-1bit.bmp"
    convert -size 7x5 gradient:white-black -colors 16 -type Palette "BMP3:$small-4bit.bmp"
    convert -size 7x5 gradient:white-black -colors 16 -type Palette -compress RLE "BMP3:$small-rle8.bmp"
    convert -size 7x5 gradient:red-blue -type TrueColor "BMP3:$small-24bit.bmp"
    convert -size 7x5 gradient:red-blue -alpha set -type TrueColorAlpha "BMP:$small-32bit-masks.bmp"
    convert -size 7x5 gradient:red-blue -type TrueColor -flip "BMP2:$small-os2.bmp"
    convert -size 7x5 gradient:white-black -colors 4 "PNG8:$small-palette.png"
    convert -size 7x5 gradient:red-blue -alpha set "PNG32:$small-rgba.png"
    convert -size 7x5 gradient:red-blue -depth 16 "PNG48:$small-16bit.png"
    convert -size 7x5 gradient:white-black -colorspace Gray "PNG:$small-grey.png"
fi
# le BYTES NUMBER: the number in that many bytes, little-endian
le() {
    n=$2
    i=0
    while [ "$i" -lt "$1" ]; do
        printf "\\$(printf %03o $((n & 255)))"
        n=$((n >> 8))
        i=$((i + 1))
    done
}
# Our click again in the extensible layout that many recording tools write: the same 16-bit samples behind
# a 40-byte format chunk whose sub-format is PCM.
click="$root/resources/ElectronicBleep.wav"
channels=$(od -An -tu2 -j22 -N2 "$click" | tr -d ' ')
rate=$(od -An -tu4 -j24 -N4 "$click" | tr -d ' ')
samples=$(($(wc -c <"$click") - 44))
extensible="$out/extensible.wav"
{
    printf 'RIFF'
    le 4 $((4 + 48 + 8 + samples))
    printf 'WAVEfmt '
    le 4 40
    le 2 65534
    le 2 "$channels"
    le 4 "$rate"
    le 4 $((rate * channels * 2))
    le 2 $((channels * 2))
    le 2 16
    le 2 22                                    # the extension's size
    le 2 16                                    # valid bits
    le 4 $((channels == 2 ? 3 : 4))            # front left and right, or front centre
    printf '\001\000\000\000\000\000\020\000\200\000\000\252\000\070\233\161'  # PCM
    printf 'data'
    le 4 "$samples"
    tail -c "$samples" "$click"
} >"$extensible"
# The WAV header target's input is a file's length (8 bytes, little-endian) and then its bytes: our sounds
# whole, and their headers alone with the whole file's length.
mkdir -p "$out/corpus/fuzz_wav"
for wav in "$root"/resources/*.wav "$extensible"; do
    name=$(basename "$wav" .wav)
    length=$(wc -c <"$wav")
    header=$(($(grep -abo data "$wav" | head -n 1 | cut -d: -f1) + 8))
    { le 8 "$length"; cat "$wav"; } >"$out/corpus/fuzz_wav/$name"
    { le 8 "$length"; head -c "$header" "$wav"; } >"$out/corpus/fuzz_wav/$name-header"
done
seed fuzz_sound "$root"/resources/*.wav "$extensible"
# The key-file target's input is the size of the pieces the file comes in (one byte) and then the file.
mkdir -p "$out/corpus/fuzz_keyfile"
printf '\377Class 4B\nmusic-room-2\n' >"$out/corpus/fuzz_keyfile/two-lines"
printf '\001x\r\nabcd\r\n' >"$out/corpus/fuzz_keyfile/short-name-crlf"

status=0
export QT_LOGGING_RULES="qt.gui.imageio.warning=false"  # libpng's complaints about every broken input
for target in fuzz_pict fuzz_picture fuzz_wav fuzz_sound fuzz_keyfile; do
    echo "== $target for $seconds s"
    "$out/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$out/crashes/$target-" "$out/corpus/$target" || status=1
done
exit $status
