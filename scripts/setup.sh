#!/usr/bin/env bash
# Installs the Debian packages that a command needs:
#
#   scripts/setup.sh [--demo] [--deb] [--windows] [--web] [--release] [--tests]
#
# Alone, what building and playing the game needs (scripts/run.sh). --demo adds the headless demo's
# display server and software GL, for a machine where no display answers; --deb, --windows and --web
# what each package's build needs (scripts/package.sh, package-windows.sh, package-web.sh), the last
# two with deb-src entries for Debian's sources of the libraries they cross-build; --release all
# three and the release's checks (scripts/release.sh); --tests everything, for scripts/test.sh.
# Idempotent: packages already installed are skipped, and apt is not touched when nothing is missing.
set -euo pipefail

# The game's build, and x11-utils for xdpyinfo, which tells whether a display answers.
play=(build-essential cmake pkg-config libglfw3-dev libassimp-dev libglm-dev libstb-dev python3-glad
  libsdl2-mixer-dev xplanet-images x11-utils)
demo=(xvfb xauth libgl1-mesa-dri libglx-mesa0)
# CPack reads each file's type with file(1) to find the binaries whose libraries the package needs.
deb=(file)
# strip-nondeterminism normalises the zips: member order, times, modes.
windows=(mingw-w64 libz-mingw-w64-dev libutfcpp-dev zip strip-nondeterminism)
web=(emscripten binaryen libutfcpp-dev zip strip-nondeterminism)
# The release's clean tree, its checks of the package and the metainfo, and diffoscope, which says
# what differs between two builds that should be the same.
checks=(git lintian appstream diffoscope)
tests=(python3 sox libgtest-dev libgmock-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xdotool libxtst6 openbox desktop-file-utils man-db unzip wine imagemagick
  chromium firefox-esr webkit2gtk-driver)
# The desktop's scale and screen saver tests: xrdb and xset, X's screen saver state read back, a
# private session bus (dbus-run-session, gdbus) with a stand-in ScreenSaver service in Debian's
# Python.
tests+=(x11-xserver-utils libxss-dev dbus-daemon libglib2.0-bin python3-dbus python3-gi)
# The browser test's driver runs on Node, with npm to install it; a Node of another origin will do.
if ! command -v node >/dev/null; then tests+=(nodejs npm); fi

packages=("${play[@]}")
sources=no
for option in "$@"; do
  case "$option" in
    --demo) packages+=("${demo[@]}") ;;
    --deb) packages+=("${deb[@]}") ;;
    --windows) packages+=("${windows[@]}") sources=yes ;;
    --web) packages+=("${web[@]}") sources=yes ;;
    --release) packages+=("${deb[@]}" "${windows[@]}" "${web[@]}" "${checks[@]}") sources=yes ;;
    --tests) packages+=("${demo[@]}" "${deb[@]}" "${windows[@]}" "${web[@]}" "${checks[@]}" "${tests[@]}") sources=yes ;;
    *)
      echo "setup: unknown option $option (see the top of $0)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" &&
    [[ " ${missing[*]} " != *" $p "* ]]; then
    missing+=("$p")
  fi
done

sudo=""
updated=no
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# The cross builds fetch Debian's sources of their libraries: the deb entries' archives as deb-src.
if [ "$sources" = yes ] &&
  ! grep -qs -e '^Types:.*deb-src' -e '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
  echo "setup: adding deb-src entries"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  $sudo apt-get update -q
  updated=yes
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# apt's own lines, without its progress bars: what it fetches and how much, then what it unpacks.
[ "$updated" = yes ] || $sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
