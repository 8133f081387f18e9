#!/usr/bin/env bash
# Median and 95th percentile of frame time (update + software render) during a window slide and
# during a flip, on the real scene. Usage: bench/frames.sh [WxH]
set -euo pipefail
GROVE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
grove_need_packages "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}" "${GROVE_TEST_PACKAGES[@]}"
grove_build "$GROVE_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGROVE_BUILD_TESTS=ON
"$GROVE_ROOT/build/bench_frames" "${1:-1920x1080}" "$GROVE_ROOT/resources"
