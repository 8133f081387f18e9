#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite twice through CTest:
# a normal build, and one with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
grove_need_packages "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}" "${GROVE_TEST_PACKAGES[@]}"
jobs=$(nproc)
# Each phase says how long it took, so a slow one shows in the CI log.
phase() { echo "== $1 (at ${SECONDS}s)"; }

# Both trees carry line tables only (-g1): sanitizer reports and profiles keep their files and
# lines, and compiling takes far less than with full debug information.
phase "normal build"
grove_build "$GROVE_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGROVE_BUILD_TESTS=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
phase "normal tests"
(cd "$GROVE_ROOT/build" && ctest --output-on-failure -j "$jobs")

phase "sanitizer build (ASan + UBSan)"
# The sounds are the normal tree's, copied: rendering them is the same work in any tree.
grove_build "$GROVE_ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DGROVE_SANITIZE=ON -DGROVE_BUILD_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DGROVE_PREBUILT_SOUNDS="$GROVE_ROOT/build/resources/sounds"
phase "sanitizer tests"
# Leaks inside the system's graphics and font libraries are not ours to fix; our own code is
# checked for leaks by the unit tests, which do not load those libraries.
(cd "$GROVE_ROOT/build-asan" &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$GROVE_ROOT/tests/lsan.supp":print_suppressions=0 \
  ctest --output-on-failure -j "$jobs")
phase "done"
