#!/usr/bin/env bash
# A style code carries a look from one run to another: the first run draws a random look and
# shows its code in the style window; a second run on its own data folder pastes that code from
# the clipboard and applies it. Both runs then show the same screen, pixel for pixel, and the
# second run's store holds the same twelve values.
# Usage: style_code_between_runs.sh GROVECLOCK
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
prefs='{"IsFirstOpen": 1, "PrivacyAccepted": 1, "DisplayLanguage": "English", "ShowAphorism": 0, "ShowAlarm": 1, "ClockStyleId": 0, "Time24Mode": 1, "FlipClcokMode": 1, "ShowSecondMode": 1, "ShowWeek": 1, "ShowDay": 1, "ShowCardLine": 1, "TomatoClockAlamTime": -1, "AlmClipId": 0, "BgmClipId": -1, "FontId": 2, "FontColorId": 0, "BgColorId": 1, "BgImageId": 0, "TimeBgColorId": 2}'
keys='Time24Mode|FlipClcokMode|ShowSecondMode|ClockStyleId|ShowWeek|ShowDay|ShowCardLine|FontId|FontColorId|BgColorId|BgImageId|TimeBgColorId'
run() {  # NAME SCRIPT
  mkdir -p "$work/$1/data" "$work/$1/out"
  printf '%s' "$prefs" >"$work/$1/data/prefs.json"
  printf '%s\n' "$2" >"$work/$1.gcs"
  "$bin" --headless --script "$work/$1.gcs" --out "$work/$1/out" --data-dir "$work/$1/data" \
    --time 2026-12-22T21:06:00 --size 1280x720 >"$work/$1.out" 2>"$work/$1.err" \
    || { echo "run $1 failed:"; tail -n 20 "$work/$1.err"; fail=1; }
}

# Both scripts take the same number of frames, so the clocks agree at the screenshot.
run first "tap RefreshBtn
tap MyStyleIDBtn
wait 0.6
print MyStyleWin/styleId
tap MyStyleWin/CloseMyStyleWin
wait 1
screenshot look.png
print-prefs"
code=$(sed -n 's/^MyStyleWin\/styleId shown=1 text=//p' "$work/first.out")
if [ ${#code} -ne 24 ]; then echo "no code shown in the first run: '$code'"; exit 1; fi
[ "$code" != "010101000101010200010002" ] || { echo "the random look kept the first-start code"; fail=1; }

run second "clipboard $code
press 5 5
release 5 5
tap MyStyleIDBtn
wait 0.6
tap MyStyleWin/PasteText
tap MyStyleWin/ReadStyleId
print MyStyleWin/tips
print MyStyleWin/styleId
tap MyStyleWin/CloseMyStyleWin
wait 1
screenshot look.png
print-prefs"
grep -qxF "MyStyleWin/tips shown=1 text=Successful application of new style" "$work/second.out" \
  || { echo "the pasted code was not applied"; cat "$work/second.out"; fail=1; }
grep -qxF "MyStyleWin/styleId shown=1 text=$code" "$work/second.out" || { echo "second run shows another code"; fail=1; }
a=$(grep -E "^($keys)=" "$work/first.out") b=$(grep -E "^($keys)=" "$work/second.out")
[ "$(wc -l <<<"$a")" = 12 ] && [ "$a" = "$b" ] || { echo "stored looks differ:"; diff <(echo "$a") <(echo "$b"); fail=1; }
cmp -s "$work/first/out/look.png" "$work/second/out/look.png" \
  || { echo "the two runs show different screens"; fail=1; }
[ $fail -eq 0 ] && echo "ok: a style code carries the look to another run ($code)"
exit $fail
