#!/bin/sh
# Runs every benchmark and prints one table. Build first (cmake --build build); pass the build folder if it
# is not ./build. Start-up runs in a real X server (Xvfb) when xvfb-run is there, dealing offscreen.
set -e
build=${1:-build}
bin="$build/bin"
if command -v xvfb-run >/dev/null 2>&1; then
    startup=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/bench_startup" 11 2>/dev/null)
else
    startup=$(QT_QPA_PLATFORM=offscreen "$bin/bench_startup" 11 2>/dev/null)
fi
deal=$(QT_QPA_PLATFORM=offscreen "$bin/bench_deal" 20 2>/dev/null)
largest=$(QT_QPA_PLATFORM=offscreen "$bin/bench_deal" 1 --largest-pictures 2>/dev/null)
help=$(QT_QPA_PLATFORM=offscreen "$bin/bench_help" 5 2>/dev/null)
# The sounds against each audio server users run, each private: the PulseAudio daemon and PipeWire's
# PulseAudio service; their figures are named after the server.
sound=""
for server in pulseaudio pipewire; do
    figures=$(TONARIC_AUDIO_SERVER=$server QT_QPA_PLATFORM=offscreen \
        sh "$(dirname "$0")/../tests/sound/audio_server.sh" run "$bin/bench_sound" 100 2>/dev/null) ||
        figures="sound_no_audio_server 1"
    sound="$sound$(printf '%s\n' "$figures" | sed "s/^sound_/sound_${server}_/")
"
done

printf '%-32s %12s  %s\n' measure value budget
printf '%s\n%s\n%s\n%s\n%s\n' "$startup" "$deal" "$largest" "$help" "$sound" | while read -r name value; do
    case $name in
        startup_ratio) budget="<= 2.5 x bare Qt window" ;;
        flip_median_ms) budget="< 3 ms" ;;
        deal15_median_ms) budget="< 50 ms" ;;
        rss_all_cards_mib) budget="<= 90 MiB" ;;
        card_pictures_missing | largest_card_pictures_missing) budget="0" ;;
        largest_peak_rss_mib) budget="< 400 MiB" ;;
        help_open_worst_ms) budget="< 250 ms" ;;
        sound_*_play_median_ms) budget="< 0.1 ms" ;;
        sound_*_plays_unheard) budget="0" ;;
        *) budget="" ;;
    esac
    printf '%-32s %12s  %s\n' "$name" "$value" "$budget"
done
