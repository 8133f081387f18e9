#!/usr/bin/env bash
# The sounds measured without ears: the time to render them all from scratch, the check's table
# (length, peak, loudness in LUFS by libebur128, DC offset in % of full scale, share of the power
# below 20 Hz, loop joint against the steps inside, the nearest other clip and how many dB its
# spectrum is away), sox's own figures for each clip, and the sound output's memory with a loop
# and every alarm playing.
# Usage: bench/sounds.sh
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
grove_need_packages sox libsox-fmt-base xvfb xauth xdotool "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}" "${GROVE_TEST_PACKAGES[@]}"
build=$GROVE_ROOT/build
grove_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
sounds=$build/resources/sounds

echo "== rendering every clip from scratch (-j8)"
rm -f "$sounds"/*.ogg
start=$(date +%s.%N)
cmake --build "$build" -j 8 --target grove_sounds >/dev/null
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" 'BEGIN { printf "rendered in %.1f s\n", e - s }'

echo "== the check"
(cd "$build" && ctest -R '^sounds\.check$' -V | sed -n 's/^[0-9]*: //p' | grep -v '^Test command' || true)

echo "== sox stats: length s, peak dBFS, RMS dBFS, crest factor, DC offset (whole clip, both channels)"
printf "%-18s %8s %8s %8s %8s %9s\n" clip length pk_dB rms_dB crest dc
for f in "$sounds"/*.ogg; do
  sox "$f" -n stats 2>&1 | awk -v n="$(basename "$f" .ogg)" '
    /^Length s/ { len = $3 } /^Pk lev dB/ { pk = $4 } /^RMS lev dB/ { rms = $4 } /^Crest factor/ { crest = $4 }
    /^DC offset/ { dc = $3 }
    END { printf "%-18s %8s %8s %8s %8s %9s\n", n, len, pk, rms, crest, dc }'
done

echo "== sound output memory (SDL dummy driver)"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/bench_audio" "$build/resources"

echo "== the clock in a window (Xvfb, SDL dummy audio) with the longest loop playing"
grove_window_scratch
echo '{"IsFirstOpen": 1, "PrivacyAccepted": 1, "BgmClipId": -1, "DisplayLanguage": "English"}' >"$work/data/prefs.json"
grove_start_xvfb 1920x1080
DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/groveclock" --size 1920x1080 --data-dir "$work/data" 2>"$work/stderr" &
app_pid=$!
sleep 2
# The music button at the bottom right, then the first sound row under the volume and sleep-timer rows
# (Classroom, the 30 s loop).
DISPLAY=$display xdotool mousemove 1635 1003 click 1
sleep 1.5
DISPLAY=$display xdotool mousemove 791 365 click 1
sleep 5
rss_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")
chosen=$(sed -n 's/.*"BgmClipId": *\([-0-9]*\).*/\1/p' "$work/data/prefs.json")
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
awk -v rss="$rss_kb" -v id="${chosen:-?}" 'BEGIN { printf "BgmClipId %s playing: peak rss %.1f MB\n", id, rss / 1024 }'
