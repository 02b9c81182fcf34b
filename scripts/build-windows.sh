#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows into build-windows/skitterfen.exe with MinGW-w64, from the
# same CMake project as the Linux build (cmake/x86_64-w64-mingw32.cmake).
#
# The libraries come from Debian 12's source packages, pinned in scripts/debian-sources.sh by version
# and by the SHA-256 of their .dsc. They are cross-built once, as static libraries, into a cache
# outside the source tree keyed on everything that shapes them:
# ${XDG_CACHE_HOME:-~/.cache}/skitterfen-windows/<key>/. zlib is Debian's libz-mingw-w64-dev and
# utf8cpp its libutfcpp-dev headers, both installed by scripts/setup.sh --windows.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
triple=x86_64-w64-mingw32
toolchain=$root/cmake/$triple.cmake
out=$root/build-windows
jobs=$(nproc)

tool=build-windows
# shellcheck source=scripts/reproducible.sh
source scripts/reproducible.sh
# shellcheck source=scripts/debian-sources.sh
source scripts/debian-sources.sh

build_dependencies() {
  local src="$1"
  fetch_sources "$src" glfw3 assimp glm libstb zlib libsdl2 libsdl2-mixer
  cmake_library "$src/glfw3" -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
  cmake_library "$src/glm" -DGLM_TEST_ENABLE=OFF -DBUILD_TESTING=OFF
  stb_headers "$src/libstb"
  # zlib's static library by name, since its import library for the DLL sits beside it.
  assimp_library "$src" -DZLIB_LIBRARY=/usr/$triple/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/$triple/include
  # SDL2 with its defaults (turning video off breaks its static Windows link: the dynamic-API
  # table names video functions); the game starts its audio, its game controllers and, to keep the
  # screen awake, its video.
  sdl_libraries "$src"
}

# The host's pkg-config files stay out of the libraries' builds (Assimp would find the host's minizip).
export PKG_CONFIG_LIBDIR=/nonexistent
unset PKG_CONFIG_PATH

key=$( {
  printf '%s\n' "${pins[@]}"
  declare -f quiet pinned fetch_sources cmake_library stb_headers assimp_library sdl_libraries build_dependencies \
    cached_prefix path_map
  $triple-g++ --version
  cat "$toolchain"
  dpkg-query -W libz-mingw-w64-dev libutfcpp-dev
} | sha256sum | cut -c1-16)
cached_prefix skitterfen-windows "$key" build_dependencies

# A build directory configured against another cache would keep that cache's paths.
if [ "$(cat "$out/deps-prefix" 2>/dev/null)" != "$prefix" ]; then rm -rf "$out"; fi
flags=$(path_map "$root" "$prefix")
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
echo "$prefix" >"$out/deps-prefix"
cmake --build "$out" --target skitterfen -j "$jobs"
