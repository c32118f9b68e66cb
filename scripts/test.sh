#!/bin/sh
# Installs what is missing, builds, and runs the tests (unit and scenario). The everyday set leaves
# out the few slow tests labelled "slow"; ALL_TESTS=1 runs every one (CI does).
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh "$@"
BUILD_DIR="${BUILD_DIR:-build}"
if [ "${ALL_TESTS:-0}" = 1 ]; then
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
else
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --label-exclude slow
fi
