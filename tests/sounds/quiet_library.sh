#!/usr/bin/env bash
# The library is a quiet room: its loop plays at least 5 LU under the busy rooms', measured by
# the sound check as the player hears it. Usage: quiet_library.sh SOUNDCHECK SOUND_DIR
set -u
# Only the loudness is judged here; the clips' other faults are the sound check's.
table=$("$1" "$2" --loop Library Classroom Coffeeshop)
echo "$table"
lufs() { awk -v n="$1" '$1 == n && $5 ~ /^-?[0-9.]+$/ { print $5 }' <<<"$table"; }
library=$(lufs Library)
for busy in Classroom Coffeeshop; do
  other=$(lufs "$busy")
  if ! awk -v q="$library" -v b="$other" 'BEGIN { exit !(q != "" && b != "" && q <= b - 5) }'; then
    echo "FAIL: Library at ${library:-?} LUFS is not 5 LU under $busy at ${other:-?} LUFS"
    exit 1
  fi
done
echo "ok: Library is quieter than the busy rooms"
