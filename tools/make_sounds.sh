#!/bin/sh
# Synthesises the program's five sounds with sox: mono, 44.1 kHz, 16-bit PCM WAV.
# sox runs in repeatable mode (-R), so the noise and the dither come out the same every time.
# Usage: make_sounds.sh OUTPUT_DIR
set -eu
[ $# -eq 1 ] || { echo "usage: $0 OUTPUT_DIR" >&2; exit 2; }
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
format="-r 44100 -c 1 -b 16 -e signed-integer"

# tone FILE SECONDS SYNTH-AND-EFFECT-ARGS...: one synthesised piece of sound
tone() {
    file=$1 seconds=$2
    shift 2
    # shellcheck disable=SC2086
    sox -R -n $format "$work/$file" synth "$seconds" "$@"
}

# A right answer: a bright rising arpeggio, C6 E6 G6 and a held C7 (0.36 s).
tone c.wav 0.07 sine 1046.5 sine mix 2093 fade q 0.004 0.07 0.03 gain -n -6
tone e.wav 0.07 sine 1318.5 sine mix 2637 fade q 0.004 0.07 0.03 gain -n -6
tone g.wav 0.07 sine 1568 sine mix 3136 fade q 0.004 0.07 0.03 gain -n -6
tone c2.wav 0.15 sine 2093 fade q 0.004 0.15 0.12 gain -n -6
# shellcheck disable=SC2086
sox -R "$work/c.wav" "$work/e.wav" "$work/g.wav" "$work/c2.wav" $format "$out/CorrectAnswer.wav"

# A wrong answer: a soft, low buzz (0.4 s).
tone buzz.wav 0.4 square 98 square mix 104 vol 0.3 lowpass 700 fade q 0.02 0.4 0.15 gain -n -8
cp "$work/buzz.wav" "$out/WrongAnswer.wav"

# A card flick: a short burst of filtered noise (60 ms); it plays up to 15 times in a row.
tone flick.wav 0.06 whitenoise vol 0.3 highpass 1800 lowpass 6000 fade p 0.002 0.06 0.055 gain -n -8
cp "$work/flick.wav" "$out/ShuffleSound.wav"

# The click of buttons and boxes: a short electronic bleep (90 ms); Quit waits for it.
tone bleep.wav 0.09 square 1760 vol 0.3 lowpass 4000 fade q 0.003 0.09 0.05 gain -n -10
cp "$work/bleep.wav" "$out/ElectronicBleep.wav"

# A results window opens: a bell of inharmonic partials dying away (1 s).
for partial in "880 0.5" "1760 0.25" "2370 0.18" "3140 0.1" "4370 0.06"; do
    set -- $partial
    tone "bell$1.wav" 1.0 sine "$1" fade l 0.003 1.0 0.97 vol "$2"
done
# shellcheck disable=SC2086
sox -R -m "$work"/bell*.wav $format "$out/chime.wav" gain -n -6
