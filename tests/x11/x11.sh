#!/bin/bash
# The window's present on a real X server: the test program runs on a private Xvfb with MIT-SHM
# (the host's own shared-memory image), on one without it, and on one in an IPC namespace of its
# own, which has MIT-SHM but cannot attach our segments, as a server on another machine (SDL's
# window surface in both). The last is left out where no namespace can be made.
# Exits 77 (skipped) where Xvfb is not installed.
# Usage: x11.sh TEST_X11
set -u
test_bin=$1
command -v Xvfb >/dev/null 2>&1 || { echo "SKIP: Xvfb is not installed (scripts/deps.sh lists it)"; exit 77; }
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
apart=()
if unshare --ipc true 2>/dev/null; then apart=(unshare --ipc)
elif unshare --user --map-root-user --ipc true 2>/dev/null; then apart=(unshare --user --map-root-user --ipc)
fi
for shm in 1 0 refused; do
  extension=() run=()
  [ "$shm" = 0 ] && extension=(-extension MIT-SHM)
  if [ "$shm" = refused ]; then
    [ ${#apart[@]} -gt 0 ] || { echo "== no IPC namespace can be made here: the refused segment is not tried"; continue; }
    run=("${apart[@]}")
  fi
  # On a free display number of its own choosing (-displayfd); no reset when a test's last
  # connection closes (the next test would find the server gone for a moment); no backing
  # store, so an uncovered window is the clock's to redraw.
  exec {fd}<> <(:)
  "${run[@]}" Xvfb -displayfd "$fd" -screen 0 640x480x24 -nolisten tcp -noreset -bs "${extension[@]}" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  if ! read -r -t 10 -u "$fd" number; then
    echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
  fi
  exec {fd}>&-
  echo "== Xvfb :$number, MIT-SHM: $shm"
  DISPLAY=":$number" GROVE_X11_SHM=$shm SDL_AUDIODRIVER=dummy "$test_bin" || fail=1
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
done
exit $fail
