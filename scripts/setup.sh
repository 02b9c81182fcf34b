#!/usr/bin/env bash
# Installs every Debian package that the build, the game, the tools and the tests need.
# Idempotent: packages already installed are skipped, and apt is not touched when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3 git
  libglfw3-dev libassimp-dev libglm-dev libstb-dev python3-glad libsdl2-mixer-dev sox
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xauth xdotool x11-utils libxtst6 openbox
  libgl1-mesa-dri libglx-mesa0
  xplanet-images
  desktop-file-utils lintian appstream man-db
  mingw-w64 libz-mingw-w64-dev libutfcpp-dev zip unzip wine imagemagick
  emscripten binaryen chromium firefox-esr webkit2gtk-driver
)
# The browser test's driver runs on Node, with npm to install it; a Node of another origin will do.
if ! command -v node >/dev/null; then packages+=(nodejs npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# The Windows build fetches Debian's sources of its libraries: the deb entries' archives as deb-src.
if ! grep -qs -e '^Types:.*deb-src' -e '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
  echo "setup: adding deb-src entries"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  $sudo apt-get update -qq
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
