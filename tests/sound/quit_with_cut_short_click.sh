#!/bin/sh
# The real program, started from a copy of the build's bin/ and Resources/ whose click sound has lost its
# last 100 bytes, under a virtual X server. Opening the set-up window plays the click; Ctrl+Q then quits,
# and the process must be gone within a few seconds.
#   quit_with_cut_short_click.sh <the built bin/tonaric>
# Exit code 77 (skipped) when a tool it needs is missing.
set -u
program=$1
seconds_to_exit=5

if [ "${2:-}" != --inside-display ]; then
    for tool in xvfb-run xauth xdotool timeout tail truncate; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is needed to drive the program under a virtual X server"
            exit 77
        fi
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir "$work/bin"
    cp "$program" "$work/bin/" || exit 1
    cp -R "$(dirname "$program")/../Resources" "$work/Resources" || exit 1
    click="$work/Resources/ElectronicBleep.wav"
    truncate -s "$(($(wc -c <"$click") - 100))" "$click" || exit 1
    xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$work/bin/$(basename "$program")" --inside-display
    exit $?
fi

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
    echo "FAIL: the program showed no window"
    kill -9 "$pid" 2>/dev/null
    exit 1
fi
if ! timeout 10 xdotool windowfocus --sync "$window" || ! xdotool key --clearmodifiers ctrl+q; then
    echo "FAIL: could not send Ctrl+Q to the program's window"
    kill -9 "$pid" 2>/dev/null
    exit 1
fi
started=$(date +%s%N)
timeout "$seconds_to_exit" tail --pid="$pid" -s 0.05 -f /dev/null
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program was still running $seconds_to_exit s after Ctrl+Q"
    kill -9 "$pid" 2>/dev/null
    exit 1
fi
wait "$pid"
status=$?
echo "the program ended $((($(date +%s%N) - started) / 1000000)) ms after Ctrl+Q, exit code $status"
[ "$status" -eq 0 ]
