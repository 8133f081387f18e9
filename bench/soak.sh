#!/usr/bin/env bash
# Resident memory over a long run: the script driver takes the clock through 48 hours of virtual
# time as a person would use it (windows opened and closed, toggles, random looks, window size
# changes) across two midnights, a month end and a year end, and prints the resident memory
# after start-up, after the first rounds of use and at the end. Both of the last two figures are
# read in the same state (the same window size, the same random looks), so that they differ only
# by what the run kept: every cache is bounded, and the growth must stay under 5 MB.
# Usage: bench/soak.sh [--hours N] [--every S] [--trace]
#   --hours N   virtual hours to run (default 48)
#   --every S   virtual seconds between two rounds of use (default 900)
#   --trace     also prints the resident memory after every round
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
hours=48 every=900 trace=0
while [ $# -gt 0 ]; do
  case $1 in
    --hours) hours=$2; shift 2 ;;
    --every) every=$2; shift 2 ;;
    --trace) trace=1; shift ;;
    *) echo "usage: bench/soak.sh [--hours N] [--every S] [--trace]" >&2; exit 2 ;;
  esac
done
grove_need_packages "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}" "${GROVE_TEST_PACKAGES[@]}"
[ -x "$GROVE_ROOT/build/groveclock" ] || grove_build "$GROVE_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
bin=$GROVE_ROOT/build/groveclock

work=$(mktemp -d)
app_pid=""
cleanup() {
  exec 3>&- 2>/dev/null || true
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/data" "$work/out"
echo '{"IsFirstOpen": 1, "PrivacyAccepted": 1}' >"$work/data/prefs.json"

# Five seconds before a quarter hour, so that every round sees the cards flip; the run crosses
# midnight into the last day of the year and then into a new month and year.
start=2026-12-30T11:59:55
start_s=$(TZ=UTC date -d "${start/T/ } UTC" +%s)
# The first rounds, every window, toggle and size at least once; then whole turns of the
# toggles (each tapped twice), so that they end as they began.
warm=16
rounds=$(( (hours * 3600 / every - warm + 15) / 16 * 16 ))
[ "$rounds" -ge 16 ] || rounds=16

# The script comes through a pipe, so that memory can be read between its parts.
mkfifo "$work/script"
"$bin" --headless --script "$work/script" --out "$work/out" --data-dir "$work/data" --time "$start" \
  --size 1920x1080 >"$work/stdout" 2>"$work/stderr" &
app_pid=$!
exec 3>"$work/script"

marks=0 rss_kb=0
# Waits until the app has run everything sent so far, then reads its resident memory (kB).
settle() {
  marks=$((marks + 1))
  echo "print UIManager" >&3
  while [ "$(grep -c '^UIManager shown=' "$work/stdout" || true)" -lt "$marks" ]; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      echo "the app stopped early:" >&2; tail -n 5 "$work/stderr" >&2; exit 1
    fi
    sleep 0.05
  done
  rss_kb=$(awk '/^VmRSS/ { print $2 }' "/proc/$app_pid/status")
}

toggles=(Time24ModeSwitchBtn FlipClockModeSwitchBtn ShowSecondBtn ShowDayBtn ShowWeekBtn ShowAlarmBtn
  ShowAphorismBtn ShowCardLineBtn)
# By the windows' fields: the open and close buttons are named after them.
windows=(ClockStyleSettingWin FontSettingWin FontColorSettingWin TimeBgColorSettingWin BgColorSettingWin
  BgImageSettingWin MyStyleWin AlarmTimeSettingWin TreeSettingWin AlarmRecordListWin AlarmAudioSettingWin
  BgmSettingWin LanguageSettingWin PrivacyInstructionWin)
sizes=("1920 1080" "1280 720" "1080 2340" "800 480" "640 480" "480 640" "2560 1440")

# One round: what a person might do in a few seconds now and then.
round() {
  local i=$1 t=${toggles[$(( $1 % ${#toggles[@]} ))]} w=${windows[$(( $1 % ${#windows[@]} ))]}
  local at
  at=$(TZ=UTC date -d "@$(( start_s + i * every ))" +%Y-%m-%dT%H:%M:%S)
  cat >&3 <<EOF
set-time $at
resize ${sizes[$(( i % ${#sizes[@]} ))]}
wait 0.5
tap SettingBtn
wait 0.7
tap SettingWin/${t}Row
tap SettingWin/Open$w
wait 0.7
tap ${w/TimeBgColorSettingWin/TimeBgSettingWin}/Close$w
wait 0.7
EOF
  # Closing the privacy details also closes the settings under them.
  [ "$w" = PrivacyInstructionWin ] || printf 'tap SettingWin/CloseSettingWin\nwait 0.7\n' >&3
  cat >&3 <<EOF
tap RefreshBtn
wait 1.5
tap RefreshBtn
wait 1.5
EOF
}

# The state memory is compared in: a change to 1920x1080 (which draws everything anew), then
# the twelve random looks that the generator's seed 1 gives, enough to fill the caches to their
# bounds, then the settings opened and closed.
probe() {
  printf 'resize 1280 720\nwait 0.5\nresize 1920 1080\nwait 0.5\nseed 1\n' >&3
  for ((k = 0; k < 12; k++)); do printf 'tap RefreshBtn\nwait 1.5\n' >&3; done
  printf 'tap SettingBtn\nwait 0.7\ntap SettingWin/CloseSettingWin\nwait 0.7\n' >&3
  settle
}

settle; launch_kb=$rss_kb
for ((i = 0; i < warm; i++)); do round "$i"; done
probe; warm_kb=$rss_kb
for ((i = warm; i < warm + rounds; i++)); do
  round "$i"
  if [ $trace -eq 1 ]; then settle; echo "round $i (${sizes[$(( i % ${#sizes[@]} ))]/ /x}): $rss_kb kB"; fi
done
probe; end_kb=$rss_kb
peak_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$app_pid/status")
exec 3>&-
wait "$app_pid" || { echo "the script failed:" >&2; grep -v ' INFO ' "$work/stderr" | tail -n 5 >&2; exit 1; }
app_pid=""
awk -v l="$launch_kb" -v w="$warm_kb" -v e="$end_kb" -v p="$peak_kb" -v ev="$every" -v r="$rounds" -v n="$warm" 'BEGIN {
  printf "soak: %d rounds of use over %.1f virtual hours\n", n + r, (n + r) * ev / 3600
  printf "resident memory: %.1f MB after start-up, %.1f MB after the first %d rounds, %.1f MB at the end (peak %.1f MB)\n",
    l / 1024, w / 1024, n, e / 1024, p / 1024
  printf "growth from the first rounds to the end: %+.1f MB (limit 5 MB)\n", (e - w) / 1024
  exit (e - w > 5 * 1024) ? 1 : 0 }'
