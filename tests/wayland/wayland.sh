#!/bin/bash
# The clock under a Wayland compositor, with no X server of its own: Weston (its X11 backend,
# drawing with pixman, on a private Xvfb that stands in for the screen and the input devices)
# serves a private socket; the clock runs with no DISPLAY and SDL's Wayland driver. Checked: the
# window's app id and full screen (stored choice) as the clock asked the compositor for them,
# the first frame presented and seen on the compositor's screen, a swipe of the pointer opening
# the settings menu, Escape closing it and then leaving full screen, and a clean exit on SIGTERM
# (143, as the man page says).
# Weston's headless backend has no seat (no keyboard, no pointer), on which SDL 2 cannot start
# its Wayland video: there the clock must say so and exit 1, not crash. For the rest the X11
# backend gives the compositor its devices.
# Exits 77 (skipped) where Weston cannot run here.
# Usage: wayland.sh GROVECLOCK PNGSTAT
set -u
app=$1 pngstat=$2
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; [ -f "$work/trace" ] && tail -n 20 "$work/trace" >&2; [ -f "$work/data/groveclock.log" ] && tail -n 30 "$work/data/groveclock.log" >&2; exit 1; }
for tool in weston Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps.sh lists it)"
done

work=$(mktemp -d)
xvfb_pid="" weston_pid="" app_pid=""
cleanup() {
  for p in $app_pid $weston_pid $xvfb_pid; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Waits up to $2 tenths of a second for the command $1 to succeed.
await() {
  local i
  for ((i = 0; i < $2; i++)); do eval "$1" && return 0; sleep 0.1; done
  return 1
}

runtime=$work/runtime
mkdir -m 0700 "$runtime"
mkdir -p "$work/data" "$work/config"
echo '{"IsFirstOpen": 1, "PrivacyAccepted": 1, "DisplayLanguage": "English", "StartFullScreen": 1}' \
  >"$work/data/prefs.json"
log=$work/data/groveclock.log

# A compositor without a seat: a clear error and exit code 1.
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --no-config --socket=grove-seatless-$$ \
  --width=800 --height=600 --idle-time=0 --log="$work/headless.log" >/dev/null 2>&1 &
weston_pid=$!
await "[ -S '$runtime/grove-seatless-$$' ]" 100 || skip "Weston did not start: $(tail -n 5 "$work/headless.log")"
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="grove-seatless-$$" SDL_VIDEODRIVER=wayland \
  SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" timeout 20 "$app" --data-dir "$work/data" >"$work/seatless.out" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "exit code $rc on a compositor without a seat, not 1: $(cat "$work/seatless.out")"
grep -q 'ERROR video could not start: the Wayland compositor offers no seat' "$log" || fail "no word of the missing seat"
kill "$weston_pid"
wait "$weston_pid" 2>/dev/null
weston_pid=""
rm -f "$log"

# Xvfb on a free display number of its own choosing (-displayfd).
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$fd" number || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number"

socket=grove-wayland-$$
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --no-config --socket="$socket" \
  --width=800 --height=600 --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!
await "[ -S '$runtime/$socket' ]" 100 || skip "Weston did not start: $(tail -n 5 "$work/weston.log")"

# WAYLAND_DEBUG=client: the requests the clock sends, as the compositor receives them. In a
# sanitizer build, leaks are not looked for in this run: what SDL's Wayland video, libdecor and
# Mesa's drivers (loaded and unloaded, so nameless to a suppression) keep until the end is theirs.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
  WAYLAND_DEBUG=client XDG_CONFIG_HOME="$work/config" \
  "$app" --data-dir "$work/data" 2>"$work/trace" &
app_pid=$!
await "grep -q 'first frame presented' '$log' 2>/dev/null" 200 || fail "no first frame presented"
grep -q 'INFO window 800x600, full screen$' "$log" || fail "not full screen on the 800x600 output"
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("app.groveclock.GroveClock")' "$work/trace" || fail "the window's app id"
grep -q 'xdg_toplevel@[0-9]*\.set_fullscreen(' "$work/trace" || fail "full screen was not asked of the compositor"

# The compositor's own screen shows the clock: many colours, not one flat fill.
if command -v import >/dev/null 2>&1; then
  sleep 0.5
  import -window root "$work/screen.png" 2>/dev/null || fail "no screenshot of the compositor's screen"
  colours=$("$pngstat" "$work/screen.png" | sed -n 's/.*colours=//p')
  [ "${colours:-0}" -ge 20 ] || fail "the compositor's screen shows no clock (colours=$colours)"
fi

# The pointer: a swipe up on the bare screen opens the settings menu.
# (The detector looks at the way gone every tenth of a second: steps of 100 px, 0.15 s apart.)
# On a loaded machine a frame can miss a step of the drag; the swipe is tried up to three times.
swiped=""
for attempt in 1 2 3; do
  xdotool mousemove 400 500
  sleep 0.3
  xdotool mousedown 1
  for y in 400 300 200 100; do sleep 0.15; xdotool mousemove 400 $y; done
  sleep 0.15
  xdotool mouseup 1
  if await "grep -q 'PlayOpenWinMoveAnim' '$log'" 30; then swiped=1; break; fi
done
[ -n "$swiped" ] || fail "a pointer swipe did not open the settings menu"
# Keys: Escape closes the menu; the next Escape leaves full screen.
sleep 0.8
xdotool key Escape
await "grep -q 'PlayCloseWinMoveAnim' '$log'" 50 || fail "Escape did not close the menu"
sleep 0.8
xdotool key Escape
await "grep -q 'xdg_toplevel@[0-9]*\.unset_fullscreen()' '$work/trace'" 50 || fail "Escape did not leave full screen"

kill -TERM "$app_pid"
wait "$app_pid"
rc=$?
app_pid=""
[ "$rc" -eq 143 ] || fail "exit code $rc after SIGTERM, not 143"
grep -q 'stopped by signal 15' "$log" || fail "no log line of the stop"
echo "the clock ran under Weston (Wayland) full screen, took the pointer and keys, and stopped cleanly"
