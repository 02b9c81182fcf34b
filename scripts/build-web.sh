#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly and WebGL 2) into build-web/ with Debian's
# emscripten, from the same CMake project as the Linux build: skitterfen.js, skitterfen.wasm and
# skitterfen.data (the content, preloaded). GLFW is emscripten's own, in JavaScript.
#
# The libraries come from Debian 12's source packages, pinned in scripts/debian-sources.sh by version
# and by the SHA-256 of their .dsc, and are built once, as static WebAssembly libraries, into a cache
# outside the source tree keyed on everything that shapes them:
# ${XDG_CACHE_HOME:-~/.cache}/skitterfen-web/<key>/. utf8cpp is Debian's libutfcpp-dev headers.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
out=$root/build-web
jobs=$(nproc)
# emscripten's tools run on Node and need Debian's Node modules, also under another Node.
export NODE_PATH=/usr/share/nodejs
# And on Debian's Python, which they are packaged for: every emcc call starts it, and a shim
# in front of it (pyenv's takes half a second) would multiply the libraries' configure time.
export EMSDK_PYTHON=/usr/bin/python3

tool=build-web
# shellcheck source=scripts/reproducible.sh
source scripts/reproducible.sh
# shellcheck source=scripts/debian-sources.sh
source scripts/debian-sources.sh

build_dependencies() {
  local src="$1"
  fetch_sources "$src" assimp glm libstb zlib libsdl2 libsdl2-mixer
  cmake_library "$src/glm" -DGLM_TEST_ENABLE=OFF -DBUILD_TESTING=OFF
  stb_headers "$src/libstb"
  echo "$tool: building zlib"
  # zlib's configure takes CFLAGS instead of its own -O3.
  (cd "$src/zlib" && CFLAGS="$CFLAGS -O3" quiet "$src/zlib.configure.log" emconfigure ./configure --static \
    --prefix="$prefix")
  quiet "$src/zlib.build.log" emmake make -C "$src/zlib" -j "$jobs" install
  # Assimp reports a malformed model by throwing: without -fexceptions that would abort the game.
  assimp_library "$src" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    "-DCMAKE_CXX_FLAGS=$CXXFLAGS -fexceptions"
  # SDL2 for its audio alone, on Web Audio: the subsystems the game leaves to GLFW or never uses
  # are left out, and threads too, which a page would need cross-origin isolation for.
  sdl_libraries "$src" -DSDL_VIDEO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_PTHREADS=OFF
}

# The host's pkg-config files stay out of the libraries' builds (Assimp would find the host's minizip).
export PKG_CONFIG_LIBDIR=/nonexistent
unset PKG_CONFIG_PATH

key=$( {
  printf '%s\n' "${pins[@]}"
  declare -f quiet pinned fetch_sources cmake_library stb_headers assimp_library sdl_libraries build_dependencies \
    cached_prefix path_map
  emcc --version
  cat "$toolchain"
  dpkg-query -W emscripten libutfcpp-dev
} | sha256sum | cut -c1-16)
cached_prefix skitterfen-web "$key" build_dependencies

# A build directory configured against another cache would keep that cache's paths.
if [ "$(cat "$out/deps-prefix" 2>/dev/null)" != "$prefix" ]; then rm -rf "$out"; fi
flags=$(path_map "$root" "$prefix")
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
echo "$prefix" >"$out/deps-prefix"
cmake --build "$out" --target skitterfen -j "$jobs"
