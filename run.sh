#!/usr/bin/env bash
# Installs what is missing, builds, and starts the clock. Arguments go to the clock.
# Only the clock is built here, in a tree of its own: the suites and benchmarks are test.sh's.
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
grove_need_packages "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}"
grove_build "$GROVE_ROOT/build-app" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGROVE_BUILD_TESTS=OFF
exec "$GROVE_ROOT/build-app/groveclock" "$@"
