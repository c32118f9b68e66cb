#!/bin/sh
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) into build-fuzz/ and runs each one for
# SECONDS (default 60) on its committed seed corpus and dictionary. New inputs go to
# build-fuzz/corpus/<target>/, never into the committed corpus; a crash or leak stops the run with
# the input saved as build-fuzz/artifacts/<target>/crash-... and the command fails.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (JOBS=N runs N targets at once, default 1)
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
SECONDS_EACH="${1:-60}"
[ $# -gt 0 ] && shift
BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUZZPAW_FUZZ=ON >/dev/null
jobs=$(awk '/MemAvailable/ {print int($2 / 1000000)}' /proc/meminfo 2>/dev/null || nproc)
[ "${jobs:-1}" -ge 1 ] || jobs=1
[ "$jobs" -gt "$(nproc)" ] && jobs=$(nproc)
cmake --build "$BUILD_DIR" --target buzzpaw_fuzz_all --parallel "$jobs"
targets="$*"
[ -n "$targets" ] || targets=$(ls tests/fuzz/corpus)
# The game writes its analytics log and screenshots into the data folder: keep it out of $HOME.
BUZZPAW_DATA_DIR="$(mktemp -d)"
export BUZZPAW_DATA_DIR
run_one() {
  name=$1
  mkdir -p "$BUILD_DIR/corpus/$name" "$BUILD_DIR/artifacts/$name"
  # -close_fd_mask=3: the game's log lines would drown libFuzzer's own report.
  if "$BUILD_DIR/fuzz/buzzpaw_fuzz_$name" "$BUILD_DIR/corpus/$name" "tests/fuzz/corpus/$name" \
      -dict="tests/fuzz/dict/$name.dict" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/artifacts/$name/" \
      >"$BUILD_DIR/fuzz-$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD_DIR/fuzz-$name.log" | grep -o '[0-9]*$') runs, no crash"
  else
    echo "fuzz $name: FAILED (see $BUILD_DIR/fuzz-$name.log and $BUILD_DIR/artifacts/$name/)"
    return 1
  fi
}
status=0
pids=""
running=0
for name in $targets; do
  run_one "$name" &
  pids="$pids $!"
  running=$((running + 1))
  if [ "$running" -ge "${JOBS:-1}" ]; then
    for pid in $pids; do wait "$pid" || status=1; done
    pids=""
    running=0
  fi
done
for pid in $pids; do wait "$pid" || status=1; done
rm -rf "$BUZZPAW_DATA_DIR"
exit $status
