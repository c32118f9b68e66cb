#!/bin/sh
# Configures and builds the game, the tests and the benchmarks into build/ (or $BUILD_DIR).
# Extra arguments go to CMake's configure step (e.g. -DBUZZPAW_SANITIZE=ON).
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$BUILD_DIR" --parallel
