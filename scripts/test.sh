#!/bin/sh
# Installs what is missing, builds, and runs every test (unit and scenario).
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh "$@"
BUILD_DIR="${BUILD_DIR:-build}"
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
