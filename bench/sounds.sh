#!/usr/bin/env bash
# The sounds measured without ears: the time to render them all from scratch, the check's table
# (length, peak, loudness, loop joint against the steps inside, nearest other clip), sox's own
# figures for each clip, and the sound output's memory with a loop and every alarm playing.
# Usage: bench/sounds.sh
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
grove_need_packages sox libsox-fmt-base "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_TEST_PACKAGES[@]}"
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

echo "== sox stats: length s, peak dBFS, RMS dBFS, crest factor (left channel)"
printf "%-18s %8s %8s %8s %8s\n" clip length pk_dB rms_dB crest
for f in "$sounds"/*.ogg; do
  sox "$f" -n stats 2>&1 | awk -v n="$(basename "$f" .ogg)" '
    /^Length s/ { len = $3 } /^Pk lev dB/ { pk = $4 } /^RMS lev dB/ { rms = $4 } /^Crest factor/ { crest = $4 }
    END { printf "%-18s %8s %8s %8s %8s\n", n, len, pk, rms, crest }'
done

echo "== sound output memory (SDL dummy driver)"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/bench_audio" "$build/resources"
