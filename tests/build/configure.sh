#!/usr/bin/env bash
# Configures scratch trees of the project and checks how the build settings take effect: the
# SoundFont setting and its error, a tree that copies another tree's sounds, and Xlib on and off.
# Only configures (nothing is compiled). Usage: configure.sh SOURCE_DIR SOUND_DIR [CMAKE]
set -u
src=$1 sounds=$2 cmake=${3:-cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
n=0

# configure NAME ARGS...: configures $work/NAME, output in $work/NAME.log; returns cmake's status.
configure() {
  local name=$1; shift
  "$cmake" -S "$src" -B "$work/$name" -G Ninja -DGROVE_BUILD_TESTS=OFF "$@" >"$work/$name.log" 2>&1
}
bad() { echo "FAIL: $*"; fail=1; }
# The compile command of the X11 placement, as the tree has it.
placement() { ninja -C "$work/$1" -t commands groveclock | grep -F 'X11Placement.cpp' | head -n1; }

# A configure error that names what to fix: NAME PATTERN ARGS...
while IFS='|' read -r name pattern args; do
  [ -n "$name" ] || continue
  # shellcheck disable=SC2086
  if configure "$name" $args; then bad "$name: configured, expected an error"
  elif ! tr -s ' \n' ' ' <"$work/$name.log" | grep -qE "$pattern"; then bad "$name: error does not say /$pattern/:"; cat "$work/$name.log"
  fi
done <<CASES
no-soundfont|GROVE_SOUNDFONT: no SoundFont file at '/nonexistent/General.sf3'|-DGROVE_SOUNDFONT=/nonexistent/General.sf3
soundfont-folder|GROVE_SOUNDFONT: no SoundFont file at '$work'|-DGROVE_SOUNDFONT=$work
no-prebuilt|GROVE_PREBUILT_SOUNDS: .*/Beep.ogg is missing|-DGROVE_PREBUILT_SOUNDS=$work
CASES

# The SoundFont given is the one the sounds are rendered with.
cp "$sounds/Beep.ogg" "$work/Other.sf3"   # any file does for configuring
if configure soundfont "-DGROVE_SOUNDFONT=$work/Other.sf3"; then
  ninja -C "$work/soundfont" -t commands grove_sounds | grep -qF -- "--soundfont $work/Other.sf3" ||
    bad "soundfont: the sounds are not rendered with the SoundFont given"
else bad "soundfont: a SoundFont given by path was refused"; cat "$work/soundfont.log"; fi

# Prebuilt sounds: copied, and the renderer is not built at all. With and without Xlib.
for x11 in ON OFF; do
  name=prebuilt-x11-$x11
  if ! configure "$name" "-DGROVE_PREBUILT_SOUNDS=$sounds" "-DGROVE_WITH_X11=$x11"; then
    bad "$name: configure failed"; cat "$work/$name.log"; continue
  fi
  cmds=$(ninja -C "$work/$name" -t commands grove_sounds)
  grep -qF "copy $sounds/Rain.ogg $work/$name/resources/sounds/Rain.ogg" <<<"$cmds" || bad "$name: Rain.ogg is not copied"
  grep -q "soundgen" <<<"$cmds" && bad "$name: sounds are rendered, not copied"
  ninja -C "$work/$name" -t targets all | grep -q "^soundgen:" && bad "$name: the renderer is still built"
  cmd=$(placement "$name")
  [ -n "$cmd" ] || { bad "$name: no compile command for the X11 placement"; continue; }
  if [ "$x11" = ON ] && ! grep -q -- "-DGROVE_HAVE_X11" <<<"$cmd"; then bad "$name: Xlib is on but not used"; fi
  if [ "$x11" = OFF ] && grep -q -- "-DGROVE_HAVE_X11" <<<"$cmd"; then bad "$name: Xlib is off but still used"; fi
  if [ "$x11" = OFF ] && ninja -C "$work/$name" -t commands groveclock | grep -q -- "-lX11\|libX11"; then
    bad "$name: Xlib is off but still linked"
  fi
done
# A sanitizer tree: the sound checker is built as the renderer is, never instrumented (its last
# word on sanitizers is off), and no benchmark is built.
name=sanitizer
if configure "$name" -DGROVE_SANITIZE=ON -DGROVE_BUILD_TESTS=ON "-DGROVE_PREBUILT_SOUNDS=$sounds"; then
  while IFS= read -r cmd; do
    last=$(grep -oE -- "-f(no-)?sanitize=[a-z,]+" <<<"$cmd" | tail -n1)
    [ "$last" = "-fno-sanitize=all" ] || bad "$name: the sound checker is built with ${last:-no sanitizer setting}: $cmd"
  done < <(ninja -C "$work/$name" -t commands soundcheck | grep -F "c++ " | grep -F "CMakeFiles/soundcheck.dir")
  ninja -C "$work/$name" -t targets all | grep -qE "^bench_(frames|audio):" && bad "$name: benchmarks are built"
  ninja -C "$work/$name" -t targets all | grep -q "^test_app:" || bad "$name: the suites are not built"
else bad "$name: configure failed"; cat "$work/$name.log"; fi
exit $fail
