#!/usr/bin/env bash
# The main screen at every size, upright and on its side, as print-rect reports it: the cards,
# weekday, date, focus time, saying and the four buttons are on the screen and apart, the saying
# is centred, and the buttons grow with the screen (and on a phone's denser screen).
# Usage: main_layout.sh GROVECLOCK
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
parts="HMSWin/HourCard HMSWin/MinuteCard HMSWin/Seconds HMSWin/DateLine/Week/WeekText
HMSWin/DateLine/Day/DayText AlarmWin/Time AphorismWin/aphorism SettingBtn BgmBtn RefreshBtn MyStyleIDBtn"
{
  echo "tap ClosePrivacyWin"
  echo "wait 1"
  for p in $parts; do echo "print-rect $p"; done
} >"$work/script"

# Prints the SettingBtn width; reports what is off the screen, overlapping or off centre.
check() {  # size lang
  local size=$1 lang=$2 w=${1%x*} h=${1#*x}
  rm -rf "$work/data" && mkdir -p "$work/data"
  if ! "$bin" --headless --script "$work/script" --data-dir "$work/data" --size "$size" --lang "$lang" \
    --time 2026-12-22T10:03:09 >"$work/out" 2>"$work/err"; then
    echo "$size $lang: the run failed" >&2; cat "$work/err" >&2; return 1
  fi
  awk -v W="$w" -v H="$h" -v where="$size $lang" -v want="$(echo $parts | wc -w)" '
    { n++; name[n] = $1; for (i = 2; i <= 5; i++) { split($i, kv, "="); v[n, kv[1]] = kv[2] } }
    END {
      bad = 0
      if (n != want) { print where ": " n " rects of " want > "/dev/stderr"; bad = 1 }
      for (i = 1; i <= n; i++) {
        x = v[i, "x"]; y = v[i, "y"]; w = v[i, "w"]; h = v[i, "h"]
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > W || y + h > H) {
          print where ": " name[i] " is not on the screen: " x "," y " " w "x" h > "/dev/stderr"; bad = 1 }
        for (j = 1; j < i; j++)
          if (x < v[j, "x"] + v[j, "w"] && v[j, "x"] < x + w && y < v[j, "y"] + v[j, "h"] && v[j, "y"] < y + h) {
            print where ": " name[i] " overlaps " name[j] > "/dev/stderr"; bad = 1 }
        if (name[i] == "AphorismWin/aphorism") {
          off = x + w / 2 - W / 2; if (off < 0) off = -off
          if (off > 3 && off > W * 0.01) { print where ": the saying is " off " px off centre" > "/dev/stderr"; bad = 1 }
        }
        if (name[i] == "SettingBtn") print w
      }
      exit bad
    }' "$work/out"
}

declare -A button
for size in 480x640 640x480 480x800 800x480 640x1136 1080x2340 2340x1080 1920x1080 1080x1920 3840x2160 2160x3840; do
  button[$size]=$(check "$size" English) || fail=1
done
check 1080x2340 Chinese >/dev/null || fail=1
check 1920x1080 Chinese >/dev/null || fail=1

# Buttons grow with the screen: a 4K screen's are twice full HD's, a phone's larger than a
# desktop's of the same shorter side, and a small window's smaller.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
[ "$(ratio "${button[3840x2160]}" "${button[1920x1080]}")" = "2.00" ] ||
  { echo "4K buttons ${button[3840x2160]} px, full HD ${button[1920x1080]} px" >&2; fail=1; }
[ "${button[1080x2340]:-0}" -gt "${button[1920x1080]:-0}" ] ||
  { echo "phone buttons ${button[1080x2340]} px, desktop ${button[1920x1080]} px" >&2; fail=1; }
[ "${button[640x480]:-0}" -lt "${button[1920x1080]:-0}" ] ||
  { echo "small-window buttons ${button[640x480]} px, full HD ${button[1920x1080]} px" >&2; fail=1; }
exit $fail
