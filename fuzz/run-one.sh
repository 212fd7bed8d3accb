#!/usr/bin/env bash
# Runs one fuzz target for SECONDS on its seed corpus (fuzz/corpus/<name>/) at the lowest priority.
#   fuzz/run-one.sh BUILD/fuzz/fuzz_<name> SECONDS [libFuzzer options...]
# New inputs go to BUILD/fuzz/work/<name>/ (kept between runs), crashes, hangs and sanitizer reports to
# BUILD/fuzz/findings/<name>/, the log to BUILD/fuzz/logs/<name>.log. Exit status: 0 when nothing was found.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
binary="$(realpath "$1")"; seconds="$2"; shift 2
name="$(basename "$binary")"; name="${name#fuzz_}"
out="$(dirname "$binary")"
seeds="$here/corpus/$name"
mkdir -p "$out/work/$name" "$out/findings/$name" "$out/logs" "$out/cwd/$name"
log="$out/logs/$name.log"

# The targets write and rename scratch files several times per input (fuzz_support.h): on a memory file system
# where there is one, which saves about a quarter of menu_file's processor time.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi

# The game's platform stays headless; leak reports of system libraries are suppressed as in the tests.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/../cmake/lsan.supp:print_suppressions=0"

# SDL's BMP and WAV readers allocate what a file's header declares before reading it. The game's loaders now
# refuse headers that declare more than the file holds (or sides over 8192 pixels) before SDL sees them, and the
# targets feed every input, those shapes included. What SDL may still ask for stays within those bounds; should
# a request exceed what ASan's allocator serves (while a release build's malloc would simply answer or fail),
# these targets let it fail or pass instead of stopping at it. Real memory use stays capped by -rss_limit_mb.
extra=()
case "$name" in
sheet_bmp|effect_wav) export ASAN_OPTIONS="$ASAN_OPTIONS:allocator_may_return_null=1"; extra=(-malloc_limit_mb=65536) ;;
esac

start=$(date +%s)
cd "$out/cwd/$name" || exit 1  # files a parser names relatively ("open menu.ini") land here
nice -n 19 "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name/" "${extra[@]}" "$@" "$out/work/$name" "$seeds" >"$log" 2>&1
status=$?
elapsed=$(( $(date +%s) - start ))
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
if [[ $status -eq 0 ]]; then
    printf '%-18s ok      %5ss  %10s runs  %s\n' "$name" "$elapsed" "${runs:-?}" "${cov:-}"
else
    printf '%-18s FAILED  %5ss  %10s runs  (see %s and %s)\n' "$name" "$elapsed" "${runs:-?}" "$log" "$out/findings/$name/"
    grep -m3 -E 'ERROR:|runtime error|fuzz property failed|Test unit written' "$log" | sed 's/^/    /'
fi
exit $status
