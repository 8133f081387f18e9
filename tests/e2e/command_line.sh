#!/usr/bin/env bash
# Each kind of bad input gets one exit code (2) and a message naming the problem, quoted
# safely: no raw control bytes, a NUL as \0, long input cut at 200 characters with "…".
# Usage: command_line.sh GROVECLOCK
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/out" "$work/folder"
fail=0
ok=$work/ok.gcs
printf 'print-prefs\n' >"$ok"

# check NAME EXIT FRAGMENT ARGS...: the run exits with EXIT and stderr holds FRAGMENT.
check() {
  local name=$1 want=$2 fragment=$3; shift 3
  rm -rf "$work/data"; mkdir -p "$work/data"
  timeout 60 "$bin" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null
  local code=$?
  if [ "$code" != "$want" ]; then echo "$name: exit $code, expected $want"; cat "$work/stderr"; fail=1; return; fi
  if ! grep -qF -- "$fragment" "$work/stderr"; then
    echo "$name: stderr lacks: $fragment"; cat "$work/stderr"; fail=1; return
  fi
  if LC_ALL=C grep -q "[[:cntrl:]]" <(tr -d '\n' <"$work/stderr"); then
    echo "$name: raw control bytes on stderr"; fail=1
  fi
}
# script NAME EXIT FRAGMENT TEXT: a headless run of a script holding TEXT (printf format).
script() {
  local name=$1 want=$2 fragment=$3 text=$4
  printf "$text" >"$work/s.gcs"
  check "$name" "$want" "$fragment" --headless --script "$work/s.gcs" --data-dir "$work/data" --out "$work/out" \
    --time 2026-12-22T21:06:00 --size 640x480
}
long=$(printf 'x%.0s' $(seq 300))

check "unknown scene, headless" 2 "groveclock: no scene named 'nope'" --headless --script "$ok" --data-dir "$work/data" --scene nope
check "unknown scene, window" 2 "groveclock: no scene named 'nope'" --data-dir "$work/data" --scene nope
check "script is a folder" 2 "the script '$work/folder' is a folder, not a file" --headless --script "$work/folder" --data-dir "$work/data"
check "script missing" 2 "cannot read the script '$work/none.gcs': No such file or directory" --headless --script "$work/none.gcs" --data-dir "$work/data"
check "empty data folder" 2 "--data-dir needs a folder, not an empty text" --headless --script "$ok" --data-dir ""
check "data folder is a file" 2 "cannot use the data folder '$ok'" --headless --script "$ok" --data-dir "$ok"
check "control bytes in an option" 2 "unknown option '--bad\\x01\\x1B[31m\\n'" $'--bad\x01\x1b[31m\n'
check "long option cut" 2 "unknown option '--${long:0:198}…'" "--$long"
check "time before 1970" 2 "--time wants a time in the years 1970-9999" --headless --script "$ok" --time 1969-12-31T23:59:59
check "good run" 0 "" --headless --script "$ok" --data-dir "$work/data" --out "$work/out"

script "wait beyond 30 days" 2 "script line 1: wait wants a duration of at most 30 days" 'wait 1e12\n'
script "negative wait" 2 "script line 1: wait wants a duration of 0 or more" 'wait -1\n'
script "negative swipe" 2 "script line 1: swipe wants a duration of 0 or more" 'swipe 0 0 100 100 -2\n'
script "long swipe" 2 "script line 1: swipe wants a duration of at most 30 days" 'swipe 0 0 100 100 3000000\n'
script "advance too far" 2 "script line 1: advance wants at most 30 days" 'advance -1e9\n'
script "tap-at past the node" 2 "script line 1: tap-at wants shares from 0 to 1, not 1.5" 'tap-at BgmBtn 1.5 0.5\n'
script "wheel too far" 2 "script line 1: wheel wants at most 100 notches either way, not -1e9" 'wheel BgmBtn -1e9\n'
script "clock past 9999" 2 "script line 2: advance would move the clock out of the years 1970-9999" \
  'set-time 9999-12-31T00:00:00\nadvance 86400\n'
script "frames past 9999" 2 "script line 2: wait would move the clock out of the years 1970-9999" \
  'set-time 9999-12-31T23:59:59\nwait 2\n'
script "a press past 9999" 2 "script line 3: the next frame would move the clock out of the years 1970-9999" \
  'set-time 9999-12-31T23:59:59\nadvance 0.999\npress 10 10\n'
script "clock before 1970" 2 "script line 1: set-time wants a time in the years 1970-9999" 'set-time 1969-07-20T20:17:00\n'
script "NUL in a command" 2 "script line 1: unknown command 'jump\\0x'" 'jump\0x\n'
script "NUL in a number" 2 "script line 1: wait wants a number, not '5\\0'" 'wait 5\0\n'
script "escape in a path" 2 "no node matches 'A\\x1B[2J'" 'tap A\033[2J\n'

[ $fail -eq 0 ] && echo "ok: command line and script input"
exit $fail
