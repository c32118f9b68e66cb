#!/bin/sh
# Configures and builds the game, the tests and the benchmarks into build/ (or $BUILD_DIR).
# Extra arguments go to CMake's configure step (e.g. -DBUZZPAW_SANITIZE=ON).
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
# A compiler job of this code base can take 1 GB: no more jobs than the free memory holds.
jobs=$(nproc)
mem_jobs=$(awk '/MemAvailable/ {print int($2 / 1000000)}' /proc/meminfo 2>/dev/null || echo "$jobs")
[ "${mem_jobs:-1}" -ge 1 ] || mem_jobs=1
[ "$mem_jobs" -lt "$jobs" ] && jobs=$mem_jobs
cmake --build "$BUILD_DIR" --parallel "$jobs"
