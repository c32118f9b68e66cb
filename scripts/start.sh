#!/bin/sh
# Installs what is missing, builds and starts the game (headless demo when there is no display).
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/buzzpaw "$@"
