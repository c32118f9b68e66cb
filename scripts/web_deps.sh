#!/bin/bash
# Builds the C libraries the game links, for the browser, from Debian's own source packages with
# emscripten, into a static prefix: build-web-deps/prefix (or $WEB_DEPS). Each library is built
# once and marked done; a later run reuses it. Debian's emscripten cannot fetch its SDL ports
# offline, hence all of this.
#
# Recast/Detour: Debian's source package for it is not on the mirror here (404), so the web build
# is made without the follower's navigation (engine/nav says so at run time); when `apt-get source`
# finds it, it is built like the others and the web build has navigation too.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
DEPS="${WEB_DEPS:-$ROOT/build-web-deps}"
PREFIX="$DEPS/prefix"
SRC="$DEPS/src"
WORK="$DEPS/work"
JOBS="${JOBS:-$(nproc)}"
mkdir -p "$PREFIX/lib" "$SRC" "$WORK"

# node 20 rejects a flag that emcmake passes to the emulator; the libraries run no test programs.
NODE_EMULATOR="$(command -v node);--no-experimental-fetch"
export NODE_PATH=/usr/share/nodejs

# Unpacks a Debian source package once into $SRC and prints its folder.
source_of() {
  local package="$1"
  local folder
  folder=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | head -1)
  if [ -z "$folder" ]; then
    (cd "$SRC" && apt-get source -qq "$package" >/dev/null 2>&1) || return 1
    folder=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | head -1)
  fi
  [ -n "$folder" ] && echo "$folder"
}

done_mark() { echo "$PREFIX/.done-$1"; }

# emcmake configure + build + install of one CMake project.
cmake_build() {
  local name="$1" folder="$2"
  shift 2
  rm -rf "$WORK/$name"
  emcmake cmake -S "$folder" -B "$WORK/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$NODE_EMULATOR" -DBUILD_SHARED_LIBS=OFF "$@" >"$WORK/$name.log" 2>&1 \
    || { tail -30 "$WORK/$name.log"; echo "web deps: configuring $name failed ($WORK/$name.log)"; exit 1; }
  cmake --build "$WORK/$name" --parallel "$JOBS" >>"$WORK/$name.log" 2>&1 \
    && cmake --install "$WORK/$name" >>"$WORK/$name.log" 2>&1 \
    || { tail -30 "$WORK/$name.log"; echo "web deps: building $name failed ($WORK/$name.log)"; exit 1; }
}

build() {
  local name="$1" package="$2"
  shift 2
  [ -f "$(done_mark "$name")" ] && return 0
  local folder
  folder=$(source_of "$package") || { echo "web deps: no Debian source for $package"; return 1; }
  echo "web deps: building $name from $(basename "$folder")"
  "build_$name" "$folder"
  touch "$(done_mark "$name")"
}

# zlib: its CMake file wants the Windows resources Debian strips; the library is a dozen C files.
build_zlib() {
  local work="$WORK/zlib"
  rm -rf "$work" && cp -r "$1" "$work"
  [ -f "$work/zconf.h" ] || cp "$work/zconf.h.included" "$work/zconf.h"
  (cd "$work" && for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
      inftrees trees uncompr zutil; do emcc -O2 -DHAVE_UNISTD_H -c "$c.c" -o "$c.o" || exit 1; done \
    && emar rcs "$PREFIX/lib/libz.a" ./*.o) || { echo "web deps: building zlib failed"; exit 1; }
  mkdir -p "$PREFIX/include"
  cp "$work/zlib.h" "$work/zconf.h" "$PREFIX/include/"
}

build_freetype() {
  cmake_build freetype "$1" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
}

build_sdl2() {
  cmake_build sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_sdl2_image() {
  # SDL2_image's config asks for JPEG and PNG targets even with the stb backend: empty stand-ins
  # satisfy it (stb_image decodes both).
  mkdir -p "$PREFIX/lib/cmake/stub-image-targets"
  cmake_build sdl2_image "$1" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=OFF
}

build_sdl2_ttf() {
  cmake_build sdl2_ttf "$1" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_sdl2_mixer() {
  cmake_build sdl2_mixer "$1" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

build_box2d() {
  cmake_build box2d "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_libzip() {
  cmake_build libzip "$1" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
}

build_json() {
  cmake_build json "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

build_recast() {
  cmake_build recast "$1" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

# SQLite: Debian ships the full source tree; its amalgamation (one C file) is made by the native
# tools (a C compiler and tclsh), then compiled for the browser.
build_sqlite() {
  local folder="$1" work="$WORK/sqlite"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && "$folder/configure" --disable-tcl >"$work.log" 2>&1 && make -j"$JOBS" sqlite3.c >>"$work.log" 2>&1) \
    || { tail -30 "$work.log"; echo "web deps: the SQLite amalgamation failed ($work.log)"; exit 1; }
  # No threads in the page; no extensions loaded from files.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c "$work/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$work/sqlite3.o"
  mkdir -p "$PREFIX/include"
  cp "$work/sqlite3.h" "$work/sqlite3ext.h" "$PREFIX/include/"
}

build zlib zlib
build freetype freetype
build sdl2 libsdl2
build sdl2_image libsdl2-image
build sdl2_ttf libsdl2-ttf
build sdl2_mixer libsdl2-mixer
build box2d box2d
build libzip libzip
build json nlohmann-json3
build sqlite sqlite3
if ! build recast recastnavigation; then
  echo "web deps: Recast/Detour left out (no Debian source here): the web build has no navigation"
fi
echo "web deps: ready in $PREFIX"
