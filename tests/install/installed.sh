#!/bin/bash
# Installs the build tree into a scratch prefix, moves the prefix, and runs the installed clock
# headless from an unrelated working folder: it must find its resources relative to itself.
# Usage: installed.sh CMAKE BUILD_DIR
set -u
cmake=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
mv "$work/first" "$work/moved"
p=$work/moved
for f in bin/groveclock \
         share/groveclock/resources/Language.txt \
         share/groveclock/resources/Aphorism_en.txt \
         share/groveclock/resources/sounds/Rain.ogg \
         share/groveclock/resources/sounds/Beep.ogg \
         share/applications/app.groveclock.GroveClock.desktop \
         share/metainfo/app.groveclock.GroveClock.metainfo.xml \
         share/man/man1/groveclock.1.gz \
         share/icons/hicolor/scalable/apps/app.groveclock.GroveClock.svg; do
  [ -s "$p/$f" ] || fail "not installed: $f"
done
for s in 16 24 32 48 64 128 256 512; do
  png=$p/share/icons/hicolor/${s}x${s}/apps/app.groveclock.GroveClock.png
  [ -s "$png" ] || fail "icon ${s}x${s} not installed"
  # PNG header: width and height, big-endian, at bytes 16..23.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${s}x${s}" ] || fail "icon ${s}x${s} is $dims"
done

# An unrelated working folder with no resources in it.
mkdir -p "$work/elsewhere" "$work/data" "$work/out"
echo '{"IsFirstOpen": 1, "PrivacyAccepted": 1, "DisplayLanguage": "English"}' >"$work/data/prefs.json"
cat >"$work/script.gcs" <<'SCRIPT'
wait 0.5
tap SettingBtn
wait 0.6
print SettingWin/TitleBar/title
print-log
screenshot shot.png
SCRIPT
out=$(cd "$work/elsewhere" && "$p/bin/groveclock" --headless --script "$work/script.gcs" \
        --data-dir "$work/data" --out "$work/out" 2>&1) || { echo "$out"; fail "installed binary exited $?"; }
echo "$out" | grep -qx 'SettingWin/TitleBar/title shown=1 text=Settings' || { echo "$out"; fail "captions not read"; }
if echo "$out" | grep -qi 'not found\|cannot be read\|could not'; then echo "$out"; fail "a resource was missing"; fi
[ -s "$work/out/shot.png" ] || fail "no screenshot"
echo "installed clock ran from $p"
