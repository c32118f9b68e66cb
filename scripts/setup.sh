#!/bin/sh
# Installs the Debian packages the project builds, tests and runs its tools with, and nothing
# else. Quick when all is present.
set -eu
PACKAGES="
cmake ninja-build g++ pkg-config
clang-14 clang libclang-rt-14-dev
python3 openssl
libbox2d-dev
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
libsqlite3-dev
libcurl4-openssl-dev
libssl-dev
libzip-dev zlib1g-dev
nlohmann-json3-dev
libgtest-dev
libbenchmark-dev
librecast-dev
fonts-noto-cjk fonttools
default-jdk-headless
librsvg2-bin
valgrind
"
# Why each is here:
#   cmake ninja-build g++     configure and build (scripts/build.sh)
#   pkg-config                CMake finds libzip through it (Debian's CMake file for libzip wants its tools)
#   clang-14                  the web toolchain's compiler: scripts/clang_syntax.py checks every source with it
#   clang libclang-rt-14-dev  the fuzz targets (scripts/fuzz.sh): clang's libFuzzer and sanitizer runtimes
#   python3                   the generators under tools/ (art, sounds, levels, font) and the tests that
#                             rebuild the committed art and sounds with them; the network tests'
#                             reference server (tools/refserver); scripts/clang_syntax.py
#   openssl                   the reference server's test certificate, made at test time
#   libbox2d-dev              physics: the headers and library a build falls back to when Box2D's source
#                             could not be fetched (scripts/box2d_source.sh)
#   libsdl2-*-dev             window, input, rendering, pictures (PNG, SVG), text, audio
#   libsqlite3-dev            the persistent store
#   libcurl4-openssl-dev      web requests
#   libssl-dev                MD5 (OpenSSL's libcrypto)
#   libzip-dev zlib1g-dev     the web layer's asset bundles are zip archives of content files
#   nlohmann-json3-dev        JSON: templates, scenes, settings, the runner's answers
#   libgtest-dev              unit and scenario tests
#   libbenchmark-dev          the benchmarks under bench/
#   librecast-dev             Recast/Detour: the navigation mesh and path-finding agent of the follower actor
#   fonts-noto-cjk fonttools  tools/make_font.sh cuts the game's font out of Noto Sans CJK with pyftsubset
#   default-jdk-headless      javac builds the Android host classes and libjvm runs them in the tests of
#                             the Java bridge (without it those tests say they were skipped)
#   librsvg2-bin              rsvg-convert turns the difficulty curve's SVG into docs/difficulty.png
#                             (tools/levels/plot_difficulty.py)
#   valgrind                  memcheck over scripted play (tools/soak/soak.py --valgrind)
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "setup: installing$missing"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
# Box2D is built with the game from Debian's source of the same version (cmake/box2d.cmake): a
# static library at our optimisation runs the physics step faster than the shared one.
"$(dirname "$0")/box2d_source.sh"
