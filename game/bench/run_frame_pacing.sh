#!/bin/sh
# Frame pacing and processor use of a running stage: builds the benchmark (Release, no sanitizers) and runs
# it on SDL's dummy video and audio drivers.
# Usage: game/bench/run_frame_pacing.sh BUILD_FOLDER [benchmark options, e.g. --benchmark_repetitions=3]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$here/build-bench"}
[ $# -gt 0 ] && shift
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_BENCHMARKS=ON -DSUITE_TESTS=OFF \
      -DSUITE_ONLY="common;game" >/dev/null
cmake --build "$build" -j2 --target hop4_frame_pacing_bench
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOP4_SUITE_DIR="$build/suite" \
    "$build/bench/hop4_frame_pacing_bench" "$@"
