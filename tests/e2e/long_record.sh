#!/usr/bin/env bash
# A focus record of 3,000 periods: the list shows without a row node per record, and a script
# still reaches any row by its name: printed, and tapped after it is scrolled into view.
# Usage: long_record.sh GROVECLOCK
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
printf '{"IsFirstOpen": 1, "PrivacyAccepted": 1, "TomatoClockAlamTime": -1, "DisplayLanguage": "English"}\n' \
  >"$work/data/prefs.json"
awk -v n=3000 'BEGIN {
  printf "{\"data\": ["
  for (i = 0; i < n; i++)
    printf "%s{\"ID\": \"1\", \"StartTime\": \"12/%d/2026 9:00:00 AM\", \"EndTime\": \"12/%d/2026 9:25:00 AM\", \"TreeId\": \"%d\", \"Time\": \"25\", \"Dec\": \"n%d\"}", (i ? "," : ""), 1 + i % 20, 1 + i % 20, i % 8, i
  printf "]}"
}' >"$work/data/AlarmRecordList.json"
cat >"$work/run.gcs" <<'EOF'
swipe 1100 360 700 360 0.3
wait 0.6
tap TreeWin/OpenAlarmRecordListWin
wait 0.6
print AlarmRecordListWin/Row0/Dec
print AlarmRecordListWin/Row2999/Dec
tap AlarmRecordListWin/Row1500
wait 0.5
print AlarmRecordListWin/Row1500/Dec
print-tree AlarmRecordListWin/parentTransForm
EOF
"$bin" --headless --script "$work/run.gcs" --data-dir "$work/data" --out "$work" \
  --time 2026-12-24T10:00:00 --size 1280x720 >"$work/out" 2>"$work/err"
code=$?
fail=0
[ "$code" = 0 ] || { echo "exit $code"; grep -v ' INFO ' "$work/err" | tail -3; fail=1; }
for want in "AlarmRecordListWin/Row0/Dec shown=1 text=25 min  ·  n2999" \
            "AlarmRecordListWin/Row2999/Dec shown=1 text=25 min  ·  n0" \
            "AlarmRecordListWin/Row1500/Dec shown=1 text=25 min  ·  n1499"; do
  grep -qxF -- "$want" "$work/out" || { echo "missing: $want"; fail=1; }
done
rows=$(grep -c '^AlarmRecordListWin/parentTransForm/Row[0-9]* ' "$work/out")
[ "$rows" -gt 0 ] && [ "$rows" -lt 100 ] || { echo "$rows row nodes for 3000 records"; fail=1; }
[ $fail -eq 0 ] && echo "ok: a long record shows its rows in view and reaches any row by name"
exit $fail
