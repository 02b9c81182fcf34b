#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows into build-windows/skitterfen.exe with MinGW-w64, from the
# same CMake project as the Linux build (cmake/x86_64-w64-mingw32.cmake).
#
# The libraries come from Debian 12's source packages, pinned below by version and by the SHA-256
# of their .dsc (dpkg-source then checks every tarball against the .dsc). They are cross-built once,
# as static libraries, into a cache outside the source tree keyed on everything that shapes them:
# ${XDG_CACHE_HOME:-~/.cache}/skitterfen-windows/<key>/. zlib is Debian's libz-mingw-w64-dev and
# utf8cpp its libutfcpp-dev headers, both installed by scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
triple=x86_64-w64-mingw32
toolchain=$root/cmake/$triple.cmake
out=$root/build-windows
jobs=$(nproc)

# source package, version, SHA-256 of its .dsc
pins=(
  "glfw3 3.3.8-1 0c7f9ba054acec7ba83d2de944ef3836dfcf7ddec1bcde69371d0cd886f77d57"
  "assimp 5.2.5~ds0-1 c26ea71700c6d9353461c2ca07997d0f4940205c6d6f6403dd24a49551671ce0"
  "glm 0.9.9.8+ds-6 c85f7baa9bcf08307e3882862abbe92b9837de836dd4dda6b8da48efd1dc550a"
  "libstb 0.0~git20220908.8b5f1f3+ds-1 0daeb4140927e95287abc8395453f21d7c9d9c803d2407f4046d6e3a29e8e813"
  "zlib 1:1.2.13.dfsg-1 3fa1e6b2fc525062aa88207dda52fed8e045373c809d362fe8a2bfbf7cf515a8"
  "libsdl2 2.26.5+dfsg-1 95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136"
  "libsdl2-mixer 2.6.2+dfsg-2 ef16e515917151751644bc9413383864527bbb58707803deb683e0c91b0aacc0"
)

# quiet LOG COMMAND...: runs COMMAND with its output in LOG, shown only when it fails.
quiet() {
  local log="$1"
  shift
  "$@" >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "build-windows: failed: $*" >&2; exit 1; }
}

# fetch_sources DIR: downloads the pinned source packages into DIR, checks and unpacks them.
fetch_sources() {
  local pin name version sum dsc specs=()
  for pin in "${pins[@]}"; do
    read -r name version sum <<<"$pin"
    specs+=("$name=$version")
  done
  (cd "$1" && apt-get source --download-only "${specs[@]}") >"$1/apt.log" 2>&1 || {
    tail -n 20 "$1/apt.log" >&2
    echo "build-windows: cannot fetch Debian's sources (a deb-src entry is needed: scripts/setup.sh adds one)" >&2
    exit 1
  }
  for pin in "${pins[@]}"; do
    read -r name version sum <<<"$pin"
    dsc=$1/${name}_${version#*:}.dsc
    echo "$sum  $dsc" | sha256sum --check --quiet || { echo "build-windows: $dsc is not the pinned one" >&2; exit 1; }
    # dpkg-source checks every tarball against the .dsc; the .dsc's signature would need the
    # uploader's key, which is not installed, so that check only warns.
    quiet "$1/$name.unpack.log" dpkg-source -x "$dsc" "$1/$name"
    # Debian's record of every copyright holder and licence in the source, for the zip's notices.
    mkdir -p "$prefix/notices"
    cp "$1/$name/debian/copyright" "$prefix/notices/$name $version"
  done
}

# cmake_library SOURCE ARGS...: configures, builds and installs a CMake project into the prefix.
cmake_library() {
  local src="$1"
  shift
  quiet "$src.configure.log" cmake -S "$src" -B "$src/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  quiet "$src.build.log" cmake --build "$src/build" -j "$jobs"
  quiet "$src.install.log" cmake --install "$src/build"
}

build_dependencies() {
  local src="$1"
  cmake_library "$src/glfw3" -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
  cmake_library "$src/glm" -DGLM_TEST_ENABLE=OFF -DBUILD_TESTING=OFF

  # stb's headers, laid out as Debian's libstb-dev has them; the game compiles stb_image itself.
  quiet "$src/libstb.log" make -C "$src/libstb" PREFIX="$prefix" LIBDIR=lib MULTIARCH=unused install-header

  # Debian's Assimp source leaves out four bundled libraries; each comes from its Debian
  # counterpart instead, in contrib/, which is on Assimp's include path. Debian's patches make it
  # include utf8cpp as <utf8.h> and link the system's Draco, which only glTF needs: that one patch
  # is taken back out.
  local assimp="$src/assimp"
  quiet "$src/assimp.draco.log" patch -R -p1 -d "$assimp" -i debian/patches/use-system-libdraco.patch
  mkdir -p "$assimp/contrib/stb" "$assimp/contrib/unzip"
  cp -r /usr/include/utf8cpp/. "$assimp/contrib/"
  cp "$src/libstb/stb_image.h" "$assimp/contrib/stb/"
  cp "$src"/zlib/contrib/minizip/{ioapi.c,ioapi.h,unzip.c,unzip.h,crypt.h} "$assimp/contrib/unzip/"
  : >"$assimp/contrib/unzip/crypt.c"
  # Only the importers of the game's OBJ and COLLADA files. zlib's static library by name, since
  # its import library for the DLL sits beside it.
  cmake_library "$assimp" -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_OBJ_IMPORTER=ON \
    -DASSIMP_BUILD_COLLADA_IMPORTER=ON -DASSIMP_NO_EXPORT=ON -DASSIMP_BUILD_TESTS=OFF \
    -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_SAMPLES=OFF -DASSIMP_WARNINGS_AS_ERRORS=OFF \
    -DASSIMP_INSTALL_PDB=OFF -DASSIMP_BUILD_ZLIB=OFF -DASSIMP_BUILD_MINIZIP=ON \
    -DZLIB_LIBRARY=/usr/$triple/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/$triple/include

  # SDL2 with its defaults (turning video off breaks its static Windows link: the dynamic-API
  # table names video functions); the game initialises only its audio and keeps its own main.
  cmake_library "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  # SDL2_mixer with its WAV decoder alone: the game's sounds are WAV.
  cmake_library "$src/libsdl2-mixer" -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
}

# The host's pkg-config files stay out of the libraries' builds (Assimp would find the host's minizip).
export PKG_CONFIG_LIBDIR=/nonexistent
unset PKG_CONFIG_PATH

cache=${XDG_CACHE_HOME:-$HOME/.cache}/skitterfen-windows
key=$( {
  printf '%s\n' "${pins[@]}"
  declare -f quiet fetch_sources cmake_library build_dependencies
  $triple-g++ --version
  cat "$toolchain"
  dpkg-query -W libz-mingw-w64-dev libutfcpp-dev
} | sha256sum | cut -c1-16)
prefix=$cache/$key
if [ ! -e "$prefix/complete" ]; then
  echo "build-windows: cross-building GLFW, GLM, Assimp (with stb's headers), SDL2 and SDL2_mixer into $prefix (a few minutes, once)"
  rm -rf "$cache"  # with the libraries of other pins, if any
  mkdir -p "$prefix"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  fetch_sources "$work"
  build_dependencies "$work"
  touch "$prefix/complete"
fi

# A build directory configured against another cache would keep that cache's paths.
if [ "$(cat "$out/deps-prefix" 2>/dev/null)" != "$prefix" ]; then rm -rf "$out"; fi
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
echo "$prefix" >"$out/deps-prefix"
cmake --build "$out" --target skitterfen -j "$jobs"
