#!/bin/sh
# Builds the libFuzzer targets (PICT reader, WAV header reader, sound path, key-file parser) with clang and
# runs each for a bounded time, starting from our own resource files. Not part of the build or CI.
# Needs: clang, libclang-rt-14-dev and the Qt development packages.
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
build fuzz_wav "$root/platform/WavReader.cpp"
# shellcheck disable=SC2046
build fuzz_sound "$root/platform/Sound.cpp" "$root/platform/WavReader.cpp" \
    $(pkg-config --cflags --libs Qt6Multimedia Qt6Widgets)
build fuzz_keyfile "$root/app/KeyFile.cpp" "$root/platform/FileRead.cpp"

seed fuzz_pict "$root"/resources/*.pict
# Small pictures mutate much faster than our real ones; ImageMagick writes them when it is there.
if command -v convert >/dev/null; then
    convert -size 9x5 gradient:red-blue -type TrueColor "PICT:$out/corpus/fuzz_pict/tiny-direct.pict"
    convert -size 9x5 gradient:white-black -colors 4 "PICT:$out/corpus/fuzz_pict/tiny-palette.pict"
fi
# The WAV header target's input is a file's length (8 bytes, little-endian) and then its bytes: our sounds
# whole, and their headers alone with the whole file's length.
le64() {
    n=$1
    for _ in 1 2 3 4 5 6 7 8; do
        printf "\\$(printf %03o $((n & 255)))"
        n=$((n >> 8))
    done
}
mkdir -p "$out/corpus/fuzz_wav"
for wav in "$root"/resources/*.wav; do
    name=$(basename "$wav" .wav)
    length=$(wc -c <"$wav")
    { le64 "$length"; cat "$wav"; } >"$out/corpus/fuzz_wav/$name"
    { le64 "$length"; head -c 44 "$wav"; } >"$out/corpus/fuzz_wav/$name-header"
done
seed fuzz_sound "$root"/resources/*.wav
mkdir -p "$out/corpus/fuzz_keyfile"
printf 'Class 4B\nmusic-room-2\n' >"$out/corpus/fuzz_keyfile/two-lines"
printf 'x\r\nabcd\r\n' >"$out/corpus/fuzz_keyfile/short-name-crlf"

status=0
for target in fuzz_pict fuzz_wav fuzz_sound fuzz_keyfile; do
    echo "== $target for $seconds s"
    "$out/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$out/crashes/$target-" "$out/corpus/$target" || status=1
done
exit $status
