#!/usr/bin/env bash
# Long outside text and heavy pictures: time and peak memory of the script driver when a million
# characters are typed into the style field or pasted with its Paste button, when the saying is
# one line of a megabyte (one word, or words), and when the background pictures are SVG files of
# 300,000 paths; then how long the app takes to end on SIGTERM sent 0.3 s into such work.
# Usage: bench/longtext.sh [BINARY]   (default: build/groveclock)
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
grove_need_packages "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}"
bin=${1:-$GROVE_ROOT/build/groveclock}
[ -x "$bin" ] || grove_build "$GROVE_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
command -v /usr/bin/time >/dev/null || grove_need_packages time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The binary reads resources/ beside itself: one copy of both per case.
resources=$GROVE_ROOT/resources
[ -d "$(dirname "$bin")/resources/sounds" ] && resources=$(dirname "$bin")/resources
install_case() {  # NAME -> $work/NAME/groveclock with its own resources
  mkdir -p "$work/$1"
  cp "$bin" "$work/$1/groveclock"
  cp -r "$resources" "$work/$1/resources"
}

python3 - "$work" <<'EOF'
import sys, os
work = sys.argv[1]
big = "7" * 1000000
start = "tap PrivacyWin/ClosePrivacyWin\nwait 0.6\ntap MyStyleIDBtn\nwait 0.6\n"
open(f"{work}/type.gcs", "w").write(start + "tap MyStyleWin/InputField/input\ntype " + big + "\nwait 0.5\n")
open(f"{work}/paste.gcs", "w").write(start + "clipboard " + big + "\ntap MyStyleWin/PasteText\nwait 0.5\n")
open(f"{work}/look.gcs", "w").write("tap PrivacyWin/ClosePrivacyWin\nwait 1\nscreenshot look.png\nwait 61\n")
open(f"{work}/saying_word.txt", "w").write("first line\n" + "x" * 1000000)
open(f"{work}/saying_words.txt", "w").write("first line\n" + "calm " * 200000)
paths = "".join(f"<path d='M{(i * 37) % 980} {(i * 91) % 980}l20 0l-10 20z' fill='#{100 + i % 900}'/>" for i in range(300000))
open(f"{work}/heavy.svg", "w").write("<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000' viewBox='0 0 1000 1000'>" + paths + "</svg>")
EOF

for c in plain word words heavy; do install_case $c; done
cp "$work/saying_word.txt" "$work/word/resources/Aphorism_en.txt"
cp "$work/saying_words.txt" "$work/words/resources/Aphorism_en.txt"
for f in "$work"/heavy/resources/pictures/bg*.svg; do cp "$work/heavy.svg" "$f"; done

run() {  # LABEL CASE SCRIPT
  local d=$work/run-$1
  mkdir -p "$d"
  /usr/bin/time -f "$1: %e s, peak %M KB" -o "$d/time" timeout 600 "$work/$2/groveclock" --headless \
    --script "$work/$3" --out "$d/out" --data-dir "$d/data" >/dev/null 2>&1 || echo "$1: exit $?"
  cat "$d/time" | tail -1
}
run "type 1,000,000 characters" plain type.gcs
run "paste 1,000,000 characters" plain paste.gcs
run "saying of one 1 MB word, 62 s" word look.gcs
run "saying of 1 MB of words, 62 s" words look.gcs
run "background of 300,000 paths, 62 s" heavy look.gcs

sigterm() {  # LABEL CASE SCRIPT: SIGTERM one second in
  local d=$work/term-$1
  mkdir -p "$d"
  "$work/$2/groveclock" --headless --script "$work/$3" --out "$d/out" --data-dir "$d/data" >/dev/null 2>&1 &
  local pid=$!
  sleep 0.3
  local t0
  t0=$(date +%s%N)
  kill -TERM $pid 2>/dev/null || { echo "$1: ended before the signal"; return; }
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
  if kill -0 $pid 2>/dev/null; then
    echo "$1: still running 5 s after SIGTERM"
    kill -KILL $pid
    wait $pid 2>/dev/null || true
  else
    local rc=0
    wait $pid || rc=$?
    echo "$1: exit $rc, $(( ($(date +%s%N) - t0) / 1000000 )) ms after SIGTERM"
  fi
}
sigterm "SIGTERM while typing" plain type.gcs
sigterm "SIGTERM with the 1 MB word" word look.gcs
sigterm "SIGTERM with the heavy background" heavy look.gcs
