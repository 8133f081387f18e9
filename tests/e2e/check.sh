#!/usr/bin/env bash
# Runs one script on the real binary in headless mode and checks what it printed.
# Usage: check.sh GROVECLOCK PNGSTAT SCRIPT
# Headers in the script (comment lines):
#   # time: YYYY-MM-DDTHH:MM:SS     start time of the virtual clock (default 2026-12-22T21:06:00)
#   # size: WxH                     screen size (default 1280x720)
#   # args: ...                     further command-line arguments
#   # data-file: NAME TEXT          a file put in the data folder before the run
#   # data-folder: NAME             a folder put in the data folder before the run
#   # expect: LINE                  a line that standard output must contain, in this order
#   # expect-next: LINE             the line right after the one the previous expectation found
#   # reject: LINE                  a line that standard output must not contain
#   # expect-count: N LINE          a line that standard output contains exactly N times
#   # expect-err: TEXT              text that standard error must contain
#   # expect-exit: N                the exit code (default 0)
#   # expect-png: FILE              a screenshot that exists and is not one flat colour
#   # expect-data: NAME             a file in the data folder whose name matches this glob
set -u
bin=$1 pngstat=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/out"

header() { sed -n "s/^# $1: //p" "$script"; }
time=$(header time | head -n1); time=${time:-2026-12-22T21:06:00}
size=$(header size | head -n1); size=${size:-1280x720}
args=$(header args | head -n1)
while IFS= read -r line; do
  [ -n "$line" ] || continue
  name=${line%% *} text=${line#* }
  printf '%b' "$text" >"$work/data/$name"
done < <(header data-file)
while IFS= read -r name; do
  [ -n "$name" ] && mkdir -p "$work/data/$name"
done < <(header data-folder)

# shellcheck disable=SC2086
"$bin" --headless --script "$script" --out "$work/out" --data-dir "$work/data" --time "$time" \
  --size "$size" $args >"$work/stdout" 2>"$work/stderr"
code=$?
fail=0
want=$(header expect-exit | head -n1); want=${want:-0}
if [ "$code" != "$want" ]; then echo "exit code $code, expected $want"; fail=1; fi

# Expected lines, in order; an expect-next line directly after the previous one.
pos=0
while IFS= read -r entry; do
  kind=${entry%%: *} line=${entry#*: }
  [ -n "$line" ] || continue
  if [ "$kind" = "# expect-next" ]; then
    found=$(awk -v want="$line" -v at="$((pos + 1))" 'NR == at && $0 == want { print NR; exit }' "$work/stdout")
    if [ -z "$found" ]; then echo "not right after line $pos on stdout: $line"; fail=1; else pos=$found; fi
    continue
  fi
  found=$(awk -v want="$line" -v from="$pos" 'NR > from && $0 == want { print NR; exit }' "$work/stdout")
  if [ -z "$found" ]; then echo "missing (in order) on stdout: $line"; fail=1; else pos=$found; fi
done < <(grep -E '^# expect(-next)?: ' "$script")
while IFS= read -r line; do
  [ -n "$line" ] || continue
  if grep -qxF -- "$line" "$work/stdout"; then echo "unexpected on stdout: $line"; fail=1; fi
done < <(header reject)
while IFS= read -r line; do
  [ -n "$line" ] || continue
  want=${line%% *} text=${line#* }
  got=$(grep -cxF -- "$text" "$work/stdout")
  [ "$got" = "$want" ] || { echo "on stdout $got times, expected $want: $text"; fail=1; }
done < <(header expect-count)
while IFS= read -r line; do
  [ -n "$line" ] || continue
  grep -qF -- "$line" "$work/stderr" || { echo "missing on stderr: $line"; fail=1; }
done < <(header expect-err)
while IFS= read -r f; do
  [ -n "$f" ] || continue
  if [ ! -s "$work/out/$f" ]; then echo "no screenshot $f"; fail=1; continue; fi
  stat=$("$pngstat" "$work/out/$f") || { echo "unreadable screenshot $f"; fail=1; continue; }
  colours=$(sed -n 's/.*colours=\([0-9]*\).*/\1/p' <<<"$stat")
  if [ "${colours:-0}" -lt 2 ]; then echo "screenshot $f is one flat colour ($stat)"; fail=1; fi
done < <(header expect-png)
while IFS= read -r g; do
  [ -n "$g" ] || continue
  # shellcheck disable=SC2086
  compgen -G "$work/data/$g" >/dev/null || { echo "no data file matching $g"; fail=1; }
done < <(header expect-data)

if [ $fail -ne 0 ]; then
  echo "---- stdout"; cat "$work/stdout"; echo "---- stderr"; tail -n 40 "$work/stderr"
  exit 1
fi
echo "ok: $(basename "$script")"
