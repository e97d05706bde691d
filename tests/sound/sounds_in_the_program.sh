#!/bin/sh
# The real program's sounds against a private audio server (audio_server.sh; TONARIC_AUDIO_SERVER says which),
# under a virtual X server of its own, as a student meets them. Each row ends with the program quitting and its process gone within 5 s, exit code 0.
#   sounds_in_the_program.sh ROW <the built bin/tonaric> <the built heard tool>
# Rows:
#   heard-whole       clicks in the set-up window: the output's recording holds the click, sample for sample
#   output-removed    a click plays, the output it played on is removed (headphones unplugged), more clicks:
#                     they are heard on the output that is left, and Ctrl+Q still quits
#   server-stalled    a click plays, the server stops answering, more clicks, Ctrl+Q while it is still stalled
#   server-restarted  the server is killed and started again: within 5 s the clicks reach the new server
#   deal-heard        Begin: the round window's first deal flips its cards, each flip playing the shuffle sound
#                     again while the one before still plays; the last is heard whole. Begin's own click is
#                     made unplayable here: on a server slow to make streams it would still sound under the
#                     shuffle, and the recording would hold the two mixed
#   choices-heard     quick choices in the round once its deal is through: each click cuts the one before
#                     short, the last is heard whole
#   quit-waits        a round played to its results window, whose Quit plays the click and waits for it; the
#                     click is a long one here (the 1 s chime in its place), cut short by 100 bytes, so that
#                     the wait shows: the window stays until the click has played, the click is heard whole
# Exit code 77 (skipped) when a tool it needs is missing or no audio server can start.
set -u
row=$1
program=$2
heard=$3
here=$(cd "$(dirname "$0")" && pwd)
seconds_to_exit=5

for tool in Xvfb xdotool timeout tail truncate parec pactl; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is needed to drive the program and its audio server"
        exit 77
    fi
done
work=$(mktemp -d)
display=""
trap '[ -n "$display" ] && kill "$display" 2>/dev/null; sh "$here/audio_server.sh" stop "$work/server"; rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/server"
cp "$program" "$work/bin/" || exit 1
cp -R "$(dirname "$program")/../Resources" "$work/Resources" || exit 1
program="$work/bin/$(basename "$program")"
sh "$here/audio_server.sh" start "$work/server" || exit $?
export PULSE_SERVER="unix:$work/server/native"

# A virtual X server on a display number of its own: the server itself picks a free one and writes it out
# once it listens, so rows running side by side never meet on one display. It never resets: a reset, when its
# last client goes, could come between xdotool's quick looks and turn the program's connection away.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
display=$!
timeout 10 sh -c 'until [ -s "$1" ]; do sleep 0.02; done' sh "$work/display" || {
    echo "FAIL: the virtual X server did not start:"
    cat "$work/xvfb.log"
    exit 1
}
export DISPLAY=":$(cat "$work/display")"
click="$work/Resources/ElectronicBleep.wav"
pid=""
recorder=""

fail() {
    echo "FAIL: $*"
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    exit 1
}

# window_of TITLE: the program's visible window of that title, waiting up to 30 s for it
window_of() {
    timeout 30 sh -c 'until xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null; do sleep 0.05; done' \
        sh "$pid" "$1" | head -n 1
}

start_program() {
    QT_QPA_PLATFORM=xcb "$1" &
    pid=$!
    setup=$(window_of "Drill Parameters Selection")
    [ -n "$setup" ] || fail "the program showed no set-up window"
}

# choices N: N clicks on the set-up window's question-count buttons, "25" and "10" in turn, ending on "10"
# when N is even. The window plays its click from the third choice on.
choices() {
    i=0
    while [ "$i" -lt "$1" ]; do
        # Window coordinates: the 19-pixel menu bar, then the buttons' places in the content.
        if [ $((i % 2)) -eq 0 ]; then x=146; else x=75; fi
        xdotool mousemove --window "$setup" "$x" 169 click 1 || fail "could not click in the set-up window"
        sleep 0.3
        i=$((i + 1))
    done
}

# record OUTPUT: starts recording the output's monitor into $work/recording.raw
record() {
    rm -f "$work/recording.raw"
    parec --device="$1.monitor" --raw --format=s16le --rate=44100 --channels=1 --latency-msec=10 \
        >"$work/recording.raw" &
    recorder=$!
    timeout 5 sh -c 'until [ -s "$1" ]; do sleep 0.02; done' sh "$work/recording.raw" ||
        fail "could not record $1"
}

stop_recording() {
    kill "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
    recorder=""
}

heard_click() {
    "$heard" "$work/recording.raw" "$1"
}

module_of() {
    pactl list short modules | awk -v name="sink_name=$1" '$0 ~ name " " { print $1 }'
}

# gone_within SECONDS: the program's process ends within that time; its exit code must be 0
gone_within() {
    timeout "$1" tail --pid="$pid" -s 0.02 -f /dev/null
    if kill -0 "$pid" 2>/dev/null; then
        fail "the program was still running $1 s after it was asked to quit"
    fi
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}

# press WINDOW KEY: the key, typed into that window
press() {
    timeout 10 xdotool windowfocus --sync "$1" && xdotool key --clearmodifiers "$2" || fail "could not type $2"
}

quit_with_ctrl_q() {
    press "$(xdotool search --all --onlyvisible --pid "$pid" | head -n 1)" ctrl+q
    started=$(date +%s%N)
    gone_within "$seconds_to_exit"
    echo "the program ended $((($(date +%s%N) - started) / 1000000)) ms after Ctrl+Q"
}

case $row in
heard-whole)
    start_program "$program"
    record speakers
    choices 4
    stop_recording
    heard_click "$click" || fail "the click was not heard whole"
    quit_with_ctrl_q
    ;;
output-removed)
    start_program "$program"
    choices 4
    pactl unload-module "$(module_of speakers)" || fail "could not remove the speakers"
    record headphones
    choices 4
    stop_recording
    heard_click "$click" || fail "the clicks did not follow to the output that is left"
    quit_with_ctrl_q
    ;;
server-stalled)
    start_program "$program"
    choices 4
    server=$(cat "$work/server/pid")
    kill -STOP "$server"
    choices 4
    quit_with_ctrl_q
    kill -CONT "$server"
    ;;
server-restarted)
    start_program "$program"
    choices 4
    sh "$here/audio_server.sh" stop "$work/server"
    choices 2
    sh "$here/audio_server.sh" start "$work/server" || fail "the audio server did not start again"
    record speakers
    tries=0
    until heard_click "$click" >/dev/null; do
        tries=$((tries + 1))
        [ $tries -le 8 ] || fail "no click reached the new server within 5 s"
        choices 2
    done
    stop_recording
    echo "a click reached the new server after $tries more pairs of choices"
    quit_with_ctrl_q
    ;;
deal-heard)
    : >"$click"
    start_program "$program"
    record speakers
    press "$setup" Return
    [ -n "$(window_of "Practice")" ] || fail "Begin opened no round window"
    sleep 2
    stop_recording
    heard_click "$work/Resources/ShuffleSound.wav" || fail "the deal's last shuffle sound was not heard whole"
    quit_with_ctrl_q
    ;;
choices-heard)
    start_program "$program"
    press "$setup" Return
    round=$(window_of "Practice")
    [ -n "$round" ] || fail "Begin opened no round window"
    sleep 1  # the first deal's shuffle sounds play out
    record speakers
    # The four answer choices in turn, twice (window coordinates: menu bar, then each choice's place).
    for spot in "140 59" "140 84" "397 59" "397 84" "140 59" "140 84" "397 59" "397 84"; do
        xdotool mousemove --window "$round" $spot click 1 || fail "could not click in the round window"
        sleep 0.03
    done
    sleep 1
    stop_recording
    heard_click "$click" || fail "the last of the quick choices' clicks was not heard whole"
    quit_with_ctrl_q
    ;;
quit-waits)
    cp "$work/Resources/chime.wav" "$click"
    truncate -s "$(($(wc -c <"$click") - 100))" "$click" || exit 1
    start_program "$program"
    press "$setup" Return
    round=$(window_of "Practice")
    [ -n "$round" ] || fail "Begin opened no round window"
    # Answers the first choice of each card (window coordinates: menu bar, then the button's place) until the
    # results window opens; a wrong answer needs Continue as well.
    results=""
    answers=0
    while [ -z "$results" ]; do
        answers=$((answers + 1))
        [ $answers -le 40 ] || fail "no results window after 40 answers"
        xdotool mousemove --window "$round" 140 59 click 1
        press "$round" Return
        sleep 0.4
        results=$(xdotool search --all --onlyvisible --pid "$pid" --name "^Results\$" | head -n 1)
        if [ -z "$results" ]; then
            press "$round" Return
            sleep 0.4
            results=$(xdotool search --all --onlyvisible --pid "$pid" --name "^Results\$" | head -n 1)
        fi
    done
    sleep 2.5  # the results window's chime plays out
    # The Quit button: below the menu bar, at its place in the window with misses or the perfect one.
    height=$(xdotool getwindowgeometry "$results" | awk '/Geometry/ { split($2, size, "x"); print size[2] }')
    if [ "$height" -gt 300 ]; then x=389 y=$((height - 382 + 349)); else x=416 y=$((height - 245 + 221)); fi
    record speakers
    xdotool mousemove --window "$results" "$x" "$y" click 1 || fail "could not click Quit"
    clicked=$(date +%s%N)
    timeout 5 sh -c 'while xdotool search --all --onlyvisible --pid "$1" --name "^Results\$" >/dev/null; do :; done' \
        sh "$pid"
    shown=$((($(date +%s%N) - clicked) / 1000000))
    gone_within "$seconds_to_exit"
    stop_recording
    echo "the results window closed $shown ms after Quit was clicked"
    # The cut-short click lasts 999 ms: the window waits for it before anything closes.
    [ "$shown" -ge 800 ] || fail "Quit did not wait for its click"
    heard_click "$click" || fail "the Quit click was not heard whole"
    ;;
*)
    echo "unknown row $row"
    exit 2
    ;;
esac
exit 0
