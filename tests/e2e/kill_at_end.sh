#!/usr/bin/env bash
# A focus period that ran out while the app was closed ends at the next start. Killed with
# SIGKILL at any moment of that start, a clean start after it leaves exactly one record of the
# period in the file (never none, never two), the older records kept, the timer idle, and no
# temp file of an interrupted write behind.
# Usage: kill_at_end.sh GROVECLOCK
# KILL_STEPS=N spreads N kills over 0-KILL_SPAN_MS ms (default 16 over 0-150 ms); for a long
# sweep by hand: KILL_STEPS=500 bash tests/e2e/kill_at_end.sh build/groveclock
set -u
bin=$1
steps=${KILL_STEPS:-16}
span=${KILL_SPAN_MS:-150}
work=$(mktemp -d)
cleanup() {
  for p in $(jobs -p); do kill -9 "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
start='"StartTime": "12/24/2026 9:00:00 AM",'
older='"StartTime": "12/23/2026 8:00:00 PM",'
printf 'wait 2\n' >"$work/run.gcs"
printf 'wait 0.2\nprint-file AlarmRecordList.json\nprint-prefs\n' >"$work/check.gcs"
before=0 after=0
for ((i = 0; i < steps; i++)); do
  delay=$(awk -v i="$i" -v n="$steps" -v s="$span" 'BEGIN { printf "%.3f", (n > 1 ? i * s / (n - 1) : 0) / 1000 }')
  rm -rf "$work/data"; mkdir -p "$work/data"
  cat >"$work/data/prefs.json" <<'EOF'
{"IsFirstOpen": 1, "PrivacyAccepted": 1, "TomatoClockAlamTime": 25,
 "TomatoClockAlamStartTimeToString": "2026-12-24T09:00:00", "AlmClipId": 0, "BgmClipId": -1,
 "DisplayLanguage": "English"}
EOF
  cat >"$work/data/AlarmRecordList.json" <<'EOF'
{"data": [{"ID": "1", "StartTime": "12/23/2026 8:00:00 PM", "EndTime": "12/23/2026 8:25:00 PM",
           "TreeId": "0", "Time": "25", "Dec": ""}]}
EOF
  "$bin" --headless --script "$work/run.gcs" --data-dir "$work/data" --out "$work" \
    --time 2026-12-24T10:00:00 --size 640x480 >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # Where the kill landed: before or after the record reached the file.
  if grep -qF -- "$start" "$work/data/AlarmRecordList.json" 2>/dev/null; then after=$((after + 1)); else before=$((before + 1)); fi

  "$bin" --headless --script "$work/check.gcs" --data-dir "$work/data" --out "$work" \
    --time 2026-12-24T10:00:05 --size 640x480 >"$work/check.out" 2>"$work/check.err"
  code=$?
  n=$(grep -cF -- "$start" "$work/check.out")
  o=$(grep -cF -- "$older" "$work/check.out")
  if [ "$code" != 0 ] || [ "$n" != 1 ] || [ "$o" != 1 ]; then
    echo "kill after ${delay}s: exit $code, $n records of the period, $o of the older one"; fail=1
  fi
  grep -qx "TomatoClockAlamTime=-1" "$work/check.out" || { echo "kill after ${delay}s: the timer is not idle"; fail=1; }
  left=$(find "$work/data" -name '*.tmp-*' | wc -l)
  [ "$left" = 0 ] || { echo "kill after ${delay}s: $left temp files left"; fail=1; }
done
echo "kills: $steps over 0-${span} ms; $before before the record was written, $after after"
[ $fail -eq 0 ] && echo "ok: a kill at any moment of the end leaves exactly one record"
exit $fail
