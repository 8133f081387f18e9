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

# Start at login, from a prefix whose path holds characters the desktop's Exec rules reserve: the
# entry names the installed binary by its own absolute path, passes the desktop's checker, and
# GLib's launcher (as a session would at login) starts that very binary full screen. (Not a '%':
# written "%%" as the rules say, GLib's launcher looks for the program before it reads that.)
odd="$work/grove's \$HOME \"clock\" \`id\`"
mv "$p" "$odd"
p=$odd
config=$work/config
cat >"$work/login.gcs" <<'SCRIPT'
wait 0.5
tap SettingBtn
wait 0.6
tap SettingWin/StartAtLoginRow
print-log
SCRIPT
out=$(cd "$work/elsewhere" && XDG_CONFIG_HOME="$config" "$p/bin/groveclock" --headless --script "$work/login.gcs" \
        --data-dir "$work/data" --out "$work/out" 2>&1) || { echo "$out"; fail "installed binary exited $?"; }
entry=$config/autostart/app.groveclock.GroveClock.desktop
[ -s "$entry" ] || { echo "$out"; fail "no autostart entry"; }
check=$(desktop-file-validate "$entry" 2>&1)
[ -z "$check" ] || { cat "$entry"; fail "autostart entry: $check"; }
home=$work/home
mkdir -p "$home"
HOME=$home XDG_DATA_HOME=$home/data SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy gio launch "$entry" \
  >"$work/launch.out" 2>&1 || { cat "$work/launch.out"; fail "gio launch"; }
launched_log=$home/data/Grove/GroveClock/groveclock.log
for _ in $(seq 100); do grep -q 'first frame presented' "$launched_log" 2>/dev/null && break; sleep 0.1; done
# The launched clock, found by its binary, which only this test's prefix holds.
pid=""
for d in /proc/[0-9]*; do
  [ "$(readlink "$d/exe" 2>/dev/null)" = "$p/bin/groveclock" ] && pid=${d#/proc/}
done
if [ -n "$pid" ]; then
  kill "$pid"
  for _ in $(seq 50); do [ -d "/proc/$pid" ] || break; sleep 0.1; done
fi
grep -q 'INFO window [0-9]*x[0-9]*, full screen$' "$launched_log" 2>/dev/null ||
  { cat "$entry" "$work/launch.out" "$launched_log" 2>/dev/null; fail "the login entry did not start the installed clock full screen"; }
[ -n "$pid" ] || fail "the launched clock was not found"
echo "the login entry starts $p/bin/groveclock full screen"
