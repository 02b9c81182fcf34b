# Sourced by the cross builds (build-windows.sh, build-web.sh): Debian 12's source packages of the
# game's libraries, pinned by version and by the SHA-256 of their .dsc (dpkg-source then checks
# every tarball against the .dsc), and the steps that build them the same way for either target.
# The caller sets: tool (its name for messages), toolchain (a CMake toolchain file), prefix (the
# cache folder the libraries install into) and jobs, and has sourced scripts/reproducible.sh. Each
# step says what it is doing as it starts; its output goes to a log, shown when it fails.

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
  "$@" >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "$tool: failed: $*" >&2; exit 1; }
}

# pinned NAME...: the pins of the named source packages.
pinned() {
  local pin name
  for pin in "${pins[@]}"; do
    read -r name _ <<<"$pin"
    if [[ " $* " == *" $name "* ]]; then echo "$pin"; fi
  done
}

# fetch_sources DIR NAME...: downloads the named pinned source packages into DIR, checks them,
# unpacks each into DIR/NAME and keeps Debian's copyright record in the prefix's notices/.
fetch_sources() {
  local dir="$1" pin name version sum dsc specs=()
  shift
  mapfile -t chosen < <(pinned "$@")
  for pin in "${chosen[@]}"; do
    read -r name version sum <<<"$pin"
    specs+=("$name=$version")
  done
  echo "$tool: fetching Debian's sources: ${specs[*]}"
  (cd "$dir" && apt-get source --download-only "${specs[@]}") >"$dir/apt.log" 2>&1 || {
    tail -n 20 "$dir/apt.log" >&2
    echo "$tool: cannot fetch Debian's sources (a deb-src entry is needed: scripts/setup.sh adds one)" >&2
    exit 1
  }
  mkdir -p "$prefix/notices"
  for pin in "${chosen[@]}"; do
    read -r name version sum <<<"$pin"
    dsc=$dir/${name}_${version#*:}.dsc
    echo "$sum  $dsc" | sha256sum --check --quiet || { echo "$tool: $dsc is not the pinned one" >&2; exit 1; }
    # The .dsc's signature would need the uploader's key, which is not installed: that check only warns.
    quiet "$dir/$name.unpack.log" dpkg-source -x "$dsc" "$dir/$name"
    cp "$dir/$name/debian/copyright" "$prefix/notices/$name $version"
  done
}

# cmake_library SOURCE ARGS...: configures, builds and installs a CMake project into the prefix.
cmake_library() {
  local src="$1"
  shift
  echo "$tool: building $(basename "$src")"
  quiet "$src.configure.log" cmake -S "$src" -B "$src/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  quiet "$src.build.log" cmake --build "$src/build" -j "$jobs"
  quiet "$src.install.log" cmake --install "$src/build"
}

# stb_headers SOURCE: stb's headers, laid out as Debian's libstb-dev has them; the game compiles
# stb_image itself.
stb_headers() {
  echo "$tool: installing stb's headers"
  quiet "$1.log" make -C "$1" PREFIX="$prefix" LIBDIR=lib MULTIARCH=unused install-header
}

# assimp_library SOURCES ARGS...: Assimp with only the importers of the game's OBJ and COLLADA
# files, from SOURCES/assimp; ARGS name the zlib to use and any flags.
assimp_library() {
  local src="$1" assimp="$1/assimp"
  shift
  # Debian's Assimp source leaves out four bundled libraries; each comes from its Debian
  # counterpart instead, in contrib/, which is on Assimp's include path. Debian's patches make it
  # include utf8cpp as <utf8.h> and link the system's Draco, which only glTF needs: that one patch
  # is taken back out.
  quiet "$src/assimp.draco.log" patch -R -p1 -d "$assimp" -i debian/patches/use-system-libdraco.patch
  mkdir -p "$assimp/contrib/stb" "$assimp/contrib/unzip"
  cp -r /usr/include/utf8cpp/. "$assimp/contrib/"
  cp "$src/libstb/stb_image.h" "$assimp/contrib/stb/"
  cp "$src"/zlib/contrib/minizip/{ioapi.c,ioapi.h,unzip.c,unzip.h,crypt.h} "$assimp/contrib/unzip/"
  : >"$assimp/contrib/unzip/crypt.c"
  cmake_library "$assimp" -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_OBJ_IMPORTER=ON \
    -DASSIMP_BUILD_COLLADA_IMPORTER=ON -DASSIMP_NO_EXPORT=ON -DASSIMP_BUILD_TESTS=OFF \
    -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_SAMPLES=OFF -DASSIMP_WARNINGS_AS_ERRORS=OFF \
    -DASSIMP_INSTALL_PDB=OFF -DASSIMP_BUILD_ZLIB=OFF -DASSIMP_BUILD_MINIZIP=ON "$@"
}

# sdl_libraries SOURCES ARGS...: SDL2, static and with ARGS, and SDL2_mixer with its WAV decoder
# alone (the game's sounds are WAV), from SOURCES/libsdl2 and SOURCES/libsdl2-mixer. The game keeps
# its own main(), so SDL2main is left out.
sdl_libraries() {
  local src="$1"
  shift
  cmake_library "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON "$@"
  cmake_library "$src/libsdl2-mixer" -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
}

# cached_prefix NAME KEY BUILD: the libraries live in ${XDG_CACHE_HOME:-~/.cache}/NAME/KEY, KEY
# naming everything that shapes them; BUILD (a function taking a scratch folder) fills a new one.
# Sets prefix.
cached_prefix() {
  local cache=${XDG_CACHE_HOME:-$HOME/.cache}/$1
  prefix=$cache/$2
  [ -e "$prefix/complete" ] && return
  echo "$tool: building the libraries into $prefix (a few minutes, once)"
  rm -rf "$cache"  # with the libraries of other pins, if any
  mkdir -p "$prefix"
  local work start=$SECONDS
  work=$(mktemp -d)
  # shellcheck disable=SC2064  # the folder is known now
  trap "rm -rf '$work'" EXIT
  # Some libraries keep __FILE__ (SDL's renderers): the scratch folder's random name stays out.
  local -x CFLAGS CXXFLAGS
  CFLAGS=$(path_map "$work")
  CXXFLAGS=$CFLAGS
  "$3" "$work"
  touch "$prefix/complete"
  echo "$tool: the libraries are built, in $((SECONDS - start)) s"
}

# third_party_notices PACKAGE...: Debian's copyright record of each library built into the prefix
# (from its source package) and of each named Debian package whose code is built in too, then the
# Apache licence, which the GL loader that glad generates from the Khronos registry is under and
# whose text Debian keeps apart.
third_party_notices() {
  local notice package
  for notice in "$prefix"/notices/*; do
    printf '\n==== %s (Debian source package) ====\n\n' "$(basename "$notice")"
    cat "$notice"
  done
  for package in "$@"; do
    printf '\n==== %s (Debian package) ====\n\n' "$(dpkg-query -W -f '${Package} ${Version}' "$package")"
    cat "/usr/share/doc/$package/copyright"
  done
  printf '\n==== Apache License 2.0 ====\n\n'
  cat /usr/share/common-licenses/Apache-2.0
}
