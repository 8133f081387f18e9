#!/usr/bin/env bash
# The focus record at scale: a generated record file of N rows (default 100,000), and the
# headless app (a) started and left idle, (b) started and the record list opened and scrolled
# to its end, (c) started with a period that ran out while it was closed, so the start ends it
# and adds its record. Prints each run's wall time and peak resident memory (/usr/bin/time -v),
# and the time of the open and of the end over the idle start. Targets at 100,000 rows: list
# open under 1 s, period end under 100 ms, peak under 200 MB.
# Usage: [GROVE_BIN=path/to/groveclock] bench/records.sh [ROWS] [REPEATS]
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
rows=${1:-100000}
repeats=${2:-3}
grove_need_packages "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}" time
[ -x "$GROVE_ROOT/build/groveclock" ] || grove_build "$GROVE_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
bin=${GROVE_BIN:-$GROVE_ROOT/build/groveclock}  # GROVE_BIN: another build to compare

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One record an hour back from the start, the way the app writes them (pretty-printed).
awk -v n="$rows" 'BEGIN {
  print "{"; print "    \"data\": ["
  for (i = 0; i < n; i++) {
    h = i % 24; d = 1 + int(i / 24) % 28; m = 1 + int(i / 672) % 12
    hh = (h % 12 == 0) ? 12 : h % 12; ap = (h < 12) ? "AM" : "PM"
    t = sprintf("%d/%d/2025 %d:00:00 %s", m, d, hh, ap)
    e = sprintf("%d/%d/2025 %d:25:00 %s", m, d, hh, ap)
    printf "        {\n            \"ID\": \"1\",\n            \"StartTime\": \"%s\",\n", t
    printf "            \"EndTime\": \"%s\",\n            \"TreeId\": \"%d\",\n", e, i % 8
    printf "            \"Time\": \"25\",\n            \"Dec\": \"\"\n        }%s\n", (i < n - 1) ? "," : ""
  }
  print "    ]"; printf "}"
}' >"$work/records.json"
echo "record file: $rows rows, $(du -h "$work/records.json" | cut -f1)"

idle_prefs='{"IsFirstOpen": 1, "PrivacyAccepted": 1, "TomatoClockAlamTime": -1, "DisplayLanguage": "English"}'
end_prefs='{"IsFirstOpen": 1, "PrivacyAccepted": 1, "TomatoClockAlamTime": 25, "TomatoClockAlamStartTimeToString": "2026-12-24T09:00:00", "DisplayLanguage": "English"}'
printf 'wait 0.1\n' >"$work/idle.gcs"
cat >"$work/open.gcs" <<'EOF'
swipe 1100 360 700 360 0.3
wait 0.6
tap TreeWin/OpenAlarmRecordListWin
wait 0.6
swipe 640 600 640 100 0.2
wait 0.2
EOF
printf 'wait 0.1\nprint AlarmResultWin\n' >"$work/end.gcs"

# Runs one case; prints "<wall ms> <peak kB>".
run() {
  local prefs=$1 script=$2
  rm -rf "$work/data"; mkdir -p "$work/data"
  cp "$work/records.json" "$work/data/AlarmRecordList.json"
  printf '%s\n' "$prefs" >"$work/data/prefs.json"
  local t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -v "$bin" --headless --script "$script" --data-dir "$work/data" --out "$work" \
    --time 2026-12-24T10:00:00 --size 1280x720 >"$work/out" 2>"$work/time"
  t1=$(date +%s%N)
  echo "$(((t1 - t0) / 1000000)) $(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")"
}

best() {  # the fastest of the repeats, and the largest peak
  local prefs=$1 script=$2 ms=999999 kb=0 r
  for ((i = 0; i < repeats; i++)); do
    r=$(run "$prefs" "$script")
    [ "${r% *}" -lt "$ms" ] && ms=${r% *}
    [ "${r#* }" -gt "$kb" ] && kb=${r#* }
  done
  echo "$ms $kb"
}

read -r idle_ms idle_kb < <(best "$idle_prefs" "$work/idle.gcs")
read -r open_ms open_kb < <(best "$idle_prefs" "$work/open.gcs")
read -r end_ms end_kb < <(best "$end_prefs" "$work/end.gcs")
grep -q "AlarmResultWin shown=1" "$work/out" || echo "warning: the period did not end in the end run"
printf '%-34s %8s %10s\n' "run" "wall ms" "peak MB"
printf '%-34s %8d %10.1f\n' "start, idle" "$idle_ms" "$(echo "$idle_kb / 1024" | bc -l)"
printf '%-34s %8d %10.1f\n' "start, open the list and scroll" "$open_ms" "$(echo "$open_kb / 1024" | bc -l)"
printf '%-34s %8d %10.1f\n' "start that ends a period" "$end_ms" "$(echo "$end_kb / 1024" | bc -l)"
echo "list open (over the idle start, with the slides' frames): $((open_ms - idle_ms)) ms"
echo "period end (over the idle start): $((end_ms - idle_ms)) ms"
