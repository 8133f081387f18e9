#!/usr/bin/env bash
# CPU share of one core, peak resident memory and time to the first presented frame of the
# clock in a real window under Xvfb.
# Usage: bench/cpu.sh [--seconds N] [--size WxH] [--script FILE] [--label TEXT]
#   --script FILE  runs first, headless, on the benchmark's data folder (to choose a face, ...)
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
seconds=60 size=1920x1080 script="" label=""
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --script) script=$2; shift 2 ;;
    --label) label=$2; shift 2 ;;
    *) echo "usage: bench/cpu.sh [--seconds N] [--size WxH] [--script FILE] [--label TEXT]" >&2; exit 2 ;;
  esac
done
grove_need_packages xvfb xauth "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}" "${GROVE_TEST_PACKAGES[@]}"
[ -x "$GROVE_ROOT/build/groveclock" ] || grove_build "$GROVE_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
bin=$GROVE_ROOT/build/groveclock
work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/data"
if [ -n "$script" ]; then
  "$bin" --headless --script "$script" --data-dir "$work/data" --size "$size" --out "$work" >/dev/null
fi

w=${size%x*} h=${size#*x}
display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 "${w}x${h}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" --size "$size" --data-dir "$work/data" 2>"$work/stderr" &
app_pid=$!
sleep 2   # start-up is not part of the steady figure
t0=$(cpu_ticks "$app_pid"); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(cpu_ticks "$app_pid"); s1=$(date +%s.%N)
rss_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")
first=$(sed -n 's/.*first frame presented after \([0-9]*\) ms.*/\1/p' "$work/stderr" | head -n1)
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$ticks" -v rss="$rss_kb" -v first="${first:--1}" \
    -v label="${label:-${script:-default}}" -v size="$size" 'BEGIN {
  printf "%s at %s: cpu %.2f %% of one core, peak rss %.1f MB, first frame %s ms\n",
    label, size, 100 * (t1 - t0) / hz / (s1 - s0), rss / 1024, first }'
