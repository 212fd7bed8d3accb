#!/usr/bin/env bash
# Builds the fuzz targets (clang, -DSUITE_FUZZ=ON, in build-fuzz/ unless FUZZ_BUILD names another folder)
# and runs every one of them, one after another, for SECONDS each (default 60).
#   fuzz/run-all.sh [SECONDS]            all targets
#   fuzz/run-all.sh SECONDS NAME...      only the named ones (game_map, profile_file, ...)
# Exit status: non-zero when any target found something (see the lines marked FAILED).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
seconds="${1:-60}"; shift || true
build="${FUZZ_BUILD:-$root/build-fuzz}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSUITE_FUZZ=ON -DSUITE_TESTS=OFF || exit 1
fi
cmake --build "$build" -j 2 --target fuzz_all || exit 1

if (($#)); then names=("$@"); else
    names=(); for b in "$build"/fuzz/fuzz_*; do [[ -x "$b" && -f "$b" ]] && { n="$(basename "$b")"; names+=("${n#fuzz_}"); }; done
fi
failed=0
for name in "${names[@]}"; do
    "$here/run-one.sh" "$build/fuzz/fuzz_$name" "$seconds" || failed=1
done
exit $failed
