#!/bin/sh
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) into build-fuzz/ and runs each one for
# SECONDS (default 60) on its committed seed corpus and dictionary. New inputs go to
# build-fuzz/corpus/<target>/, never into the committed corpus; a crash or leak stops the run with
# the input saved as build-fuzz/artifacts/<target>/crash-... and the command fails.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET[:WORKERS]...]
#   JOBS=N runs N targets at once (default 1). A target runs WORKERS libFuzzer processes (default
#   $WORKERS, else 1) that share build-fuzz/corpus/<target> and pick up each other's finds; each
#   worker logs to build-fuzz/fuzz-<target>.log (worker 1) or fuzz-<target>.<i>.log, the line printed
#   sums the executions of all workers, and a crash or leak in any worker fails the target.
#   FUZZ_TIMEOUT=S: an input running longer than S seconds (default 10) counts as a hang; a long run
#   at low priority on a loaded machine needs more, or a worker starved of the processor is taken
#   for one.
#   FUZZ_FLAGS: more libFuzzer flags for every worker, e.g. "-detect_leaks=0" (no leak scan after each
#   input; LeakSanitizer still checks when a worker ends at -max_total_time).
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
log_of() {
  if [ "$2" -eq 1 ]; then echo "$BUILD_DIR/fuzz-$1.log"; else echo "$BUILD_DIR/fuzz-$1.$2.log"; fi
}
# Always started in the background: exec makes the job's process id the fuzzer's own.
run_worker() {
  # -close_fd_mask=3: the game's log lines would drown libFuzzer's own report.
  exec "$BUILD_DIR/fuzz/buzzpaw_fuzz_$1" "$BUILD_DIR/corpus/$1" "tests/fuzz/corpus/$1" \
    -dict="tests/fuzz/dict/$1.dict" -max_total_time="$SECONDS_EACH" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
    -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/artifacts/$1/" ${FUZZ_FLAGS:-} \
    >"$(log_of "$1" "$2")" 2>&1
}
run_one() {
  name=${1%%:*}
  workers=${WORKERS:-1}
  case $1 in *:*) workers=${1#*:} ;; esac
  mkdir -p "$BUILD_DIR/corpus/$name" "$BUILD_DIR/artifacts/$name"
  wpids=""
  i=1
  while [ "$i" -le "$workers" ]; do
    run_worker "$name" "$i" &
    wpids="$wpids $!"
    i=$((i + 1))
  done
  failed=""
  i=1
  for pid in $wpids; do
    wait "$pid" || failed="$failed $(log_of "$name" "$i")"
    i=$((i + 1))
  done
  runs=0
  i=1
  while [ "$i" -le "$workers" ]; do
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$(log_of "$name" "$i")" | grep -o '[0-9]*$' || echo 0)
    runs=$((runs + ${n:-0}))
    i=$((i + 1))
  done
  if [ -z "$failed" ]; then
    echo "fuzz $name: $runs runs in $workers worker(s), no crash"
  else
    echo "fuzz $name: FAILED after $runs runs (see$failed and $BUILD_DIR/artifacts/$name/)"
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
