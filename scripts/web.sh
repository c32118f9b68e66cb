#!/bin/sh
# The game in a browser. `./scripts/web.sh` installs what is missing, builds the C libraries for
# the browser once (build-web-deps/, reused), and builds the page into build-web/ (buzzpaw.html,
# .js, .wasm, .data): a static folder any server can serve. `./scripts/web.sh serve [PORT]` then
# serves it on the loopback (http://127.0.0.1:8642/buzzpaw.html by default). The deployment values
# are WEB_DEPLOYMENT's (default deploy/deployment.example.json; the browser test builds with
# tests/web/deployment.json). Extra arguments of a build go to CMake's configure step.
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = serve ]; then
  port="${2:-8642}"
  [ -f build-web/buzzpaw.html ] || { echo "web: nothing built yet; run ./scripts/web.sh first"; exit 1; }
  echo "web: http://127.0.0.1:$port/buzzpaw.html (Ctrl-C stops)"
  exec node tests/web/serve.mjs build-web "$port"
fi
./scripts/setup.sh
./scripts/web_setup.sh
./scripts/web_deps.sh
export NODE_PATH=/usr/share/nodejs
BUILD_DIR="${WEB_BUILD_DIR:-build-web}"
PREFIX="${WEB_DEPS:-$PWD/build-web-deps}/prefix"
emcmake cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
  -DBUZZPAW_DEPLOYMENT="${WEB_DEPLOYMENT:-$PWD/deploy/deployment.example.json}" -DBUZZPAW_WEB_BENCH=OFF \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" "$@" >/dev/null
# A compiler job can take 1 GB: no more jobs than the free memory holds (as scripts/build.sh).
jobs=$(nproc)
mem_jobs=$(awk '/MemAvailable/ {print int($2 / 1000000)}' /proc/meminfo 2>/dev/null || echo "$jobs")
[ "${mem_jobs:-1}" -ge 1 ] || mem_jobs=1
[ "$mem_jobs" -lt "$jobs" ] && jobs=$mem_jobs
cmake --build "$BUILD_DIR" --parallel "$jobs"
echo "web: built $BUILD_DIR/buzzpaw.html"
