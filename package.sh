#!/bin/bash
# Builds the clock alone in build-package/ for the prefix /usr, makes a .deb of it with CPack
# (dependencies from dpkg-shlibdeps), puts it in dist/ as groveclock_<version>_<arch>.deb and runs
# lintian on it.
set -eu
GROVE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$GROVE_ROOT/scripts/deps.sh"
grove_need_packages "${GROVE_BUILD_PACKAGES[@]}" "${GROVE_FONT_PACKAGES[@]}" dpkg-dev lintian
grove_build "$GROVE_ROOT/build-package" -DCMAKE_BUILD_TYPE=Release -DGROVE_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
(cd "$GROVE_ROOT/build-package" && cpack -G DEB)
built=$(ls -t "$GROVE_ROOT"/build-package/groveclock_*.deb | head -1)
mkdir -p "$GROVE_ROOT/dist"
deb=$GROVE_ROOT/dist/$(basename "$built")
cp "$built" "$deb"
echo "built $deb"
lintian --fail-on error "$deb"
