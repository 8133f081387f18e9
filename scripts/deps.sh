# Shared by run.sh, test.sh and the benchmarks: installs the Debian packages that are missing.
# Usage: source scripts/deps.sh; grove_need_packages pkg...

grove_need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
      echo "error: need root or sudo to install: ${missing[*]}" >&2; return 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" || return 1
}

GROVE_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsdl2-mixer-dev libfontconfig-dev libx11-dev libxext-dev libpixman-1-dev libcairo2-dev nlohmann-json3-dev
  libfluidsynth-dev musescore-general-soundfont-small libespeak-ng-dev libvorbis-dev libogg-dev libebur128-dev librsvg2-bin
  libwayland-dev)
GROVE_FONT_PACKAGES=(fontconfig fonts-inter fonts-ebgaramond fonts-roboto-unhinted fonts-jetbrains-mono fonts-dseg
  fonts-comfortaa fonts-dejavu-core fonts-wqy-microhei)
GROVE_TEST_PACKAGES=(libgtest-dev python3 desktop-file-utils appstream groff-base man-db
  libglib2.0-bin  # gio: the login entry launched as a session would
  weston xvfb xdotool imagemagick libegl-mesa0 libgl1-mesa-dri)  # the Wayland run
# Only for bench/fuzz.sh: clang and its libFuzzer, of one version.
GROVE_FUZZ_PACKAGES=(clang-14 libfuzzer-14-dev)

# Configures and builds one tree: grove_build DIR [cmake args...]
grove_build() {
  local dir=$1; shift
  cmake -S "$GROVE_ROOT" -B "$dir" -G Ninja "$@" >/dev/null || return 1
  cmake --build "$dir" -j "$(nproc)" || return 1
}

# For a benchmark of the clock in a window: a scratch folder $work (with data/) that goes on
# exit, when Xvfb ($xvfb_pid) and the app ($app_pid, the caller's to set) are stopped too if
# they still run. Usage: grove_window_scratch; ...; grove_start_xvfb WxH (sets $display).
grove_window_scratch() {
  work=$(mktemp -d)
  xvfb_pid="" app_pid=""
  trap grove_window_scratch_end EXIT
  mkdir -p "$work/data"
}
grove_window_scratch_end() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
grove_start_xvfb() {
  display=":$(( 90 + RANDOM % 400 ))"
  Xvfb "$display" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
}
