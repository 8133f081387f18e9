#!/usr/bin/env bash
# Installs what is missing, builds, and starts the clock. Arguments go to the clock.
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
grove_need_packages "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}" "${GROVE_TEST_PACKAGES[@]}"
grove_build "$GROVE_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$GROVE_ROOT/build/groveclock" "$@"
