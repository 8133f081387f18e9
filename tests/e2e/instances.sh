#!/usr/bin/env bash
# Two instances on one data folder, and the stop signals: the second instance is refused with
# exit code 2; SIGTERM, SIGINT and SIGHUP end a headless run (even one blocked reading its
# script, or in a long wait) with 143, 130 and 129, and what it had saved is there.
# Usage: instances.sh GROVECLOCK
set -u
bin=$1
work=$(mktemp -d)
cleanup() {
  # Only our own runs that are still going (a failed check may leave one).
  for p in $(jobs -p); do kill -9 "$p" 2>/dev/null; done
  exec 7>&- 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
mkdir -p "$work/data" "$work/other" "$work/out"

# Waits (at most 20 s) until the file exists and holds TEXT.
wait_for() {
  for _ in $(seq 200); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "timed out waiting for '$2' in $1"; return 1
}

# The first instance reads its script from a pipe, so it stays up until we close it.
mkfifo "$work/script"
"$bin" --headless --script "$work/script" --data-dir "$work/data" --out "$work/out" \
  --time 2026-12-22T21:06:00 --size 640x480 >"$work/first.out" 2>"$work/first.err" &
first=$!
exec 7>"$work/script"
echo "print-prefs" >&7
wait_for "$work/first.out" "IsFirstOpen=1" || fail=1

printf 'print-prefs\n' >"$work/second.gcs"
"$bin" --headless --script "$work/second.gcs" --data-dir "$work/data" --out "$work/out" >"$work/second.out" 2>"$work/second.err"
code=$?
[ "$code" = 2 ] || { echo "second instance on the same folder: exit $code, expected 2"; fail=1; }
grep -qF "another Grove Clock is using the data folder '$work/data'" "$work/second.err" ||
  { echo "second instance: no message naming the folder"; cat "$work/second.err"; fail=1; }
[ -s "$work/second.out" ] && { echo "second instance ran its script"; fail=1; }

"$bin" --headless --script "$work/second.gcs" --data-dir "$work/other" --out "$work/out" >/dev/null 2>&1
code=$?
[ "$code" = 0 ] || { echo "an instance on another folder: exit $code, expected 0"; fail=1; }

# SIGTERM while the first instance waits for its next script line.
kill -TERM "$first"
wait "$first"
code=$?
[ "$code" = 143 ] || { echo "SIGTERM while reading the script: exit $code, expected 143"; fail=1; }
exec 7>&-
grep -q '"IsFirstOpen": 1' "$work/data/prefs.json" || { echo "prefs.json lost after SIGTERM"; fail=1; }
grep -qF "stopped by signal 15" "$work/data/groveclock.log" || { echo "the stop is not in the log"; fail=1; }

# SIGINT, SIGTERM and SIGHUP during a long wait (30 days of virtual time), after the first start saved its settings.
for sig in INT TERM HUP; do
  case $sig in INT) want=130 ;; TERM) want=143 ;; HUP) want=129 ;; esac
  rm -rf "$work/data" "$work/long.out"; mkdir -p "$work/data"
  printf 'print-prefs\nwait 2592000\n' >"$work/long.gcs"
  "$bin" --headless --script "$work/long.gcs" --data-dir "$work/data" --out "$work/out" \
    --time 2026-12-22T21:06:00 --size 640x480 >"$work/long.out" 2>"$work/long.err" &
  long=$!
  wait_for "$work/long.out" "IsFirstOpen=1" || fail=1
  sleep 0.3
  kill -$sig "$long"
  wait "$long"
  code=$?
  [ "$code" = "$want" ] || { echo "SIG$sig during wait: exit $code, expected $want"; fail=1; }
  # A clean stop, not the signal's default death (which gives the same exit code).
  grep -qF "stopped by signal $((want - 128))" "$work/data/groveclock.log" || { echo "SIG$sig: no clean stop in the log"; fail=1; }
  # The store as printed before the signal is the store on disk.
  font=$(sed -n 's/^FontId=//p' "$work/long.out")
  grep -q "\"FontId\": $font" "$work/data/prefs.json" || { echo "SIG$sig: saved FontId $font not on disk"; fail=1; }
done

[ $fail -eq 0 ] && echo "ok: instances and signals"
exit $fail
