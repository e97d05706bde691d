#!/bin/sh
# A private audio server for the sound tests: PulseAudio on its own socket, with two null outputs,
# "speakers" (the default) and "headphones", both 44.1 kHz mono 16-bit like the program's sounds, so what
# an output's monitor records is what was played, sample for sample. The outputs never rewind: a rewind lets
# a new sound start at once on a real output, but would hide its first milliseconds from the monitor. No
# system service or user session is needed, and it runs as root too.
#   audio_server.sh start DIR   starts it in DIR (clients use PULSE_SERVER=unix:DIR/native) and waits until
#                               it answers; exit 77 when it cannot start
#   audio_server.sh stop DIR    ends it by its process id and waits until it is gone
#   audio_server.sh run COMMAND [ARGUMENTS...]
#                               runs the command with a server of its own, started in a temporary folder
#                               and stopped after it; the command's exit code, or 77 when no server starts
set -u
command=$1
shift
if [ "$command" = run ]; then
    dir=$(mktemp -d)
    sh "$0" start "$dir" || { status=$?; rm -rf "$dir"; exit $status; }
    PULSE_SERVER="unix:$dir/native" "$@"
    status=$?
    sh "$0" stop "$dir"
    rm -rf "$dir"
    exit $status
fi
dir=$1

case $command in
start)
    for tool in pulseaudio pactl; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is needed for an audio server"; exit 77; }
    done
    mkdir -p "$dir/home" "$dir/runtime"
    output="format=s16le rate=44100 channels=1 norewinds=1"
    cat >"$dir/server.pa" <<CONFIG
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/native
load-module module-null-sink sink_name=speakers $output sink_properties=device.description=Speakers
load-module module-null-sink sink_name=headphones $output sink_properties=device.description=Headphones
set-default-sink speakers
CONFIG
    rm -f "$dir/native"
    HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime PULSE_RUNTIME_PATH=$dir/runtime \
        pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --disable-shm=yes --log-target=file:"$dir/server.log" </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/pid"
    tries=0
    until PULSE_SERVER=unix:$dir/native pactl info >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
            echo "SKIP: the audio server did not start:"
            cat "$dir/server.log" 2>/dev/null
            kill -9 "$(cat "$dir/pid")" 2>/dev/null
            exit 77
        fi
        sleep 0.05
    done
    ;;
stop)
    [ -f "$dir/pid" ] || exit 0
    pid=$(cat "$dir/pid")
    kill -CONT "$pid" 2>/dev/null
    kill -9 "$pid" 2>/dev/null
    tries=0
    while kill -0 "$pid" 2>/dev/null && [ $tries -lt 250 ]; do
        tries=$((tries + 1))
        sleep 0.02
    done
    rm -f "$dir/pid"
    ;;
*)
    echo "usage: $0 start|stop DIR, or $0 run COMMAND [ARGUMENTS...]" >&2
    exit 2
    ;;
esac
