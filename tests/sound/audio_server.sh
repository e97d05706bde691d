#!/bin/sh
# A private audio server for the sound tests, on its own socket, with two null outputs, "speakers" (the
# default) and "headphones", both 44.1 kHz mono 16-bit like the program's sounds. No system service or user
# session is needed, and it runs as root too. Which server is chosen by TONARIC_AUDIO_SERVER:
#   pulseaudio (the default)  the PulseAudio daemon. Its outputs never rewind: a rewind lets a new sound start
#                             at once on a real output, but would hide its first milliseconds from the monitor.
#   pipewire                  PipeWire with its session manager and its PulseAudio service, as a desktop runs
#                             them, each with its own runtime folder and session bus and no devices of the
#                             machine. It runs its graph at the outputs' rate, so that here too what an
#                             output's monitor records is what was played, in slices of at least 1024
#                             samples, a desktop's usual size: the smaller slices a recorder asking for a
#                             short latency would bring are now and then missed on a loaded machine.
#   audio_server.sh start DIR   starts it in DIR (clients use PULSE_SERVER=unix:DIR/native) and waits until
#                               its outputs are there; exit 77 when it cannot start
#   audio_server.sh stop DIR    ends it by its process ids and waits until they are gone
#   audio_server.sh run COMMAND [ARGUMENTS...]
#                               runs the command with a server of its own, started in a temporary folder
#                               and stopped after it; the command's exit code, or 77 when no server starts
# DIR/pid holds the process id of the process that answers the clients (what a test stalls).
set -u
command=$1
shift
server=${TONARIC_AUDIO_SERVER:-pulseaudio}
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
output="format=s16le rate=44100 channels=1"

# background NAME COMMAND...: starts the command in the background, logging to DIR/NAME.log, and adds its
# process id to DIR/pids
background() {
    name=$1
    shift
    "$@" </dev/null >"$dir/$name.log" 2>&1 &
    echo $! >>"$dir/pids"
    echo $! >"$dir/$name.pid"
}

# fail_to_start: says why, ends what was started, exit 77
fail_to_start() {
    echo "SKIP: the $server audio server did not start:"
    cat "$dir"/*.log 2>/dev/null
    sh "$0" stop "$dir"
    exit 77
}

# wait_until COMMAND...: until the command succeeds, for up to 5 s, while every process started still runs
wait_until() {
    tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -le 100 ] || fail_to_start
        for pid in $(cat "$dir/pids"); do kill -0 "$pid" 2>/dev/null || fail_to_start; done
        sleep 0.05
    done
}

start_pulseaudio() {
    cat >"$dir/server.pa" <<CONFIG
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/native
load-module module-null-sink sink_name=speakers $output norewinds=1 sink_properties=device.description=Speakers
load-module module-null-sink sink_name=headphones $output norewinds=1 sink_properties=device.description=Headphones
set-default-sink speakers
CONFIG
    HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime PULSE_RUNTIME_PATH=$dir/runtime \
        background server pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --disable-shm=yes
    cp "$dir/server.pid" "$dir/pid"
    wait_until env PULSE_SERVER="unix:$dir/native" pactl info
}

start_pipewire() {
    mkdir -p "$dir/config/pipewire/pipewire.conf.d" "$dir/config/wireplumber/main.lua.d" \
        "$dir/config/wireplumber/bluetooth.lua.d" "$dir/state"
    echo 'context.properties = { default.clock.rate = 44100 default.clock.min-quantum = 1024 }' >"$dir/config/pipewire/pipewire.conf.d/rate.conf"
    # The machine's own sound cards, cameras and Bluetooth devices are not ours to take.
    printf '%s\n' 'alsa_monitor.enabled = false' 'v4l2_monitor.enabled = false' \
        'libcamera_monitor.enabled = false' >"$dir/config/wireplumber/main.lua.d/51-no-devices.lua"
    echo 'bluez_monitor.enabled = false' >"$dir/config/wireplumber/bluetooth.lua.d/51-no-devices.lua"
    export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config" \
        XDG_STATE_HOME="$dir/state" PULSE_RUNTIME_PATH="$dir/runtime/pulse" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus"
    unset PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR PULSE_SERVER
    background bus dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS"
    wait_until test -S "$dir/bus"
    background pipewire pipewire
    wait_until test -S "$dir/runtime/pipewire-0"
    background wireplumber wireplumber
    background server pipewire-pulse
    cp "$dir/server.pid" "$dir/pid"
    ln -sf "$dir/runtime/pulse/native" "$dir/native"
    export PULSE_SERVER="unix:$dir/native"
    wait_until pactl info
    for name in speakers headphones; do
        pactl load-module module-null-sink sink_name=$name $output sink_properties=device.description=$name \
            >/dev/null || fail_to_start
    done
    # The session manager makes an output the default only once it has seen it.
    wait_until sh -c 'pactl set-default-sink speakers && pactl info | grep -qx "Default Sink: speakers"'
}

case $command in
start)
    case $server in
    pulseaudio) tools="pulseaudio pactl" ;;
    pipewire) tools="dbus-daemon pipewire wireplumber pipewire-pulse pactl" ;;
    *) echo "TONARIC_AUDIO_SERVER is pulseaudio or pipewire, not $server" >&2; exit 2 ;;
    esac
    for tool in $tools; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is needed for the $server audio server"; exit 77; }
    done
    rm -rf "$dir/native" "$dir/bus" "$dir/runtime" "$dir/pids"
    mkdir -p "$dir/home" "$dir/runtime"
    chmod 700 "$dir/runtime"
    : >"$dir/pids"
    start_$server
    ;;
stop)
    [ -f "$dir/pids" ] || exit 0
    # The newest first: each client goes before what it depends on.
    for pid in $(tac "$dir/pids"); do
        kill -CONT "$pid" 2>/dev/null
        kill -9 "$pid" 2>/dev/null
    done
    for pid in $(cat "$dir/pids"); do
        tries=0
        while kill -0 "$pid" 2>/dev/null && [ $tries -lt 250 ]; do
            tries=$((tries + 1))
            sleep 0.02
        done
    done
    rm -f "$dir/pid" "$dir/pids"
    ;;
*)
    echo "usage: $0 start|stop DIR, or $0 run COMMAND [ARGUMENTS...]" >&2
    exit 2
    ;;
esac
