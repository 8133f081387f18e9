#!/usr/bin/env bash
# A clip is the same whether the renderer makes it alone or after other clips in one run: no
# state (the speech engine's voices, a generator) carries from one clip to the next.
# Usage: alone_or_batched.sh SOUNDGEN SOUNDFONT
set -u
soundgen=$1 soundfont=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/alone" "$work/batch"
# Rooms speak through the engine; Stream and Beep do not, and sit between them in the batch.
"$soundgen" --soundfont "$soundfont" --out "$work/alone" Coffeeshop || { echo "FAIL: rendering alone"; exit 1; }
"$soundgen" --soundfont "$soundfont" --out "$work/batch" Library Stream Classroom Beep Coffeeshop ||
  { echo "FAIL: rendering the batch"; exit 1; }
if ! cmp "$work/alone/Coffeeshop.ogg" "$work/batch/Coffeeshop.ogg"; then
  echo "FAIL: Coffeeshop rendered after other clips differs from Coffeeshop rendered alone"
  exit 1
fi
echo "ok: Coffeeshop is the same alone and in a batch"
