#!/usr/bin/env bash
# CPU share of one core, peak resident memory and time to the first presented frame of the
# clock in a real window under Xvfb.
# Usage: bench/cpu.sh [--face NAME] [--seconds N] [--size WxH] [--script FILE] [--open WINDOW] [--label TEXT]
#   --face NAME    HMSWin HMWin SimpleNumWin SimpleClockWin SimpleClock2Win HMWin1 HMSWin2:
#                  starts on stored default settings with that face chosen
#   --set KEY=N    with --face: a stored integer setting, e.g. --set FlipClcokMode=0
#   --script FILE  runs first, headless, on the benchmark's data folder (after --face)
#   --open WINDOW  tree or settings: once the clock runs, a swipe with the mouse (xdotool, left
#                  or up) opens that window, and the figures are taken with it open
# Prints CPU, wake-ups per second (all threads), frames presented per second, peak memory.
# GROVE_BENCH_BIN=PATH measures another build of the clock.
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
seconds=60 size=1920x1080 script="" label="" face="" open="" sets=()
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --script) script=$2; shift 2 ;;
    --label) label=$2; shift 2 ;;
    --face) face=$2; shift 2 ;;
    --set) sets+=("$2"); shift 2 ;;
    --open) open=$2; shift 2 ;;
    *) echo "usage: bench/cpu.sh [--face NAME] [--set KEY=N] [--seconds N] [--size WxH] [--script FILE] [--open tree|settings] [--label TEXT]" >&2; exit 2 ;;
  esac
done
case $open in
  "") ;;
  tree|settings) grove_need_packages xdotool ;;
  *) echo "unknown window '$open' (tree or settings)" >&2; exit 2 ;;
esac
grove_need_packages xvfb xauth "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}" "${GROVE_TEST_PACKAGES[@]}"
# GROVE_BENCH_BIN: another build of the clock, for a before-and-after pair on the same script.
bin=${GROVE_BENCH_BIN:-$GROVE_ROOT/build/groveclock}
[ -x "$bin" ] || grove_build "$GROVE_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
grove_window_scratch
[ -z "$face$script" ] && face=HMSWin
if [ -n "$face" ]; then
  case $face in
    HMSWin) id=0 ;; HMWin) id=1 ;; SimpleNumWin) id=2 ;; SimpleClockWin) id=3 ;; SimpleClock2Win) id=4 ;;
    HMWin1) id=5 ;; HMSWin2) id=6 ;;
    *) echo "unknown face '$face'" >&2; exit 2 ;;
  esac
  # The stored defaults, with the face chosen and the privacy notice accepted.
  declare -A prefs=([IsFirstOpen]=1 [PrivacyAccepted]=1 [ClockStyleId]=$id [Time24Mode]=1 [FlipClcokMode]=1
    [ShowSecondMode]=1 [ShowWeek]=1 [ShowDay]=1 [ShowCardLine]=1 [ShowAlarm]=1 [ShowAphorism]=1
    [TomatoClockAlamTime]=-1 [AlmClipId]=0 [BgmClipId]=-1 [FontId]=2 [FontColorId]=0 [BgColorId]=1
    [BgImageId]=0 [TimeBgColorId]=2)
  for kv in "${sets[@]}"; do prefs[${kv%%=*}]=${kv#*=}; done
  {
    printf '{"TomatoClockAlamStartTimeToString": "", "DisplayLanguage": "English"'
    for k in "${!prefs[@]}"; do printf ', "%s": %d' "$k" "${prefs[$k]}"; done
    printf '}\n'
  } >"$work/data/prefs.json"
  label=${label:-$face${sets:+ ${sets[*]}}}
fi
if [ -n "$script" ]; then
  "$bin" --headless --script "$script" --data-dir "$work/data" --size "$size" --out "$work" >/dev/null
fi

grove_start_xvfb "$size"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Wake-ups: context switches of every thread alive at the moment (a thread that ended between
# the two readings takes its count with it, so a device thread that comes and goes counts low).
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/_ctxt_switches/ { n += $2 } END { print n + 0 }'; }
# Frames presented: the app logs its count when it ends, so the rate is over its whole run
# (the few frames of its start included).
DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" --size "$size" --data-dir "$work/data" 2>"$work/stderr" &
app_pid=$!
sleep 2   # start-up is not part of the steady figure
if [ -n "$open" ]; then
  # A person's swipe on the bare main screen: left opens the tree window, up the settings menu.
  w=${size%x*} h=${size#*x}
  if [ "$open" = tree ]; then x0=$((w * 3 / 4)) y0=$((h / 2)) dx=-$((w / 40)) dy=0
  else x0=$((w / 2)) y0=$((h * 3 / 4)) dx=0 dy=-$((h / 40)); fi
  moves=()
  for i in $(seq 1 20); do moves+=(mousemove $((x0 + i * dx)) $((y0 + i * dy)) sleep 0.02); done
  DISPLAY=$display xdotool mousemove "$x0" "$y0" mousedown 1 "${moves[@]}" mouseup 1
  sleep 2   # the slide ends
  label="${label:-default} with the $open window open"
fi
t0=$(cpu_ticks "$app_pid"); w0=$(wakeups "$app_pid"); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(cpu_ticks "$app_pid"); w1=$(wakeups "$app_pid"); s1=$(date +%s.%N)
rss_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")
first=$(sed -n 's/.*first frame presented after \([0-9]*\) ms.*/\1/p' "$work/stderr" | head -n1)
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
frames=$(sed -n 's/.*frames presented: \([0-9]*\).*/\1/p' "$work/stderr" | tail -n1)
awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$ticks" -v rss="$rss_kb" -v first="${first:--1}" \
    -v w0="$w0" -v w1="$w1" -v frames="${frames:--1}" -v label="${label:-${script:-default}}" -v size="$size" 'BEGIN {
  printf "%s at %s: cpu %.2f %% of one core, %.1f wake-ups/s, %.2f frames/s, peak rss %.1f MB, first frame %s ms\n",
    label, size, 100 * (t1 - t0) / hz / (s1 - s0), (w1 - w0) / (s1 - s0), frames / (s1 - s0 + 2), rss / 1024, first }'
