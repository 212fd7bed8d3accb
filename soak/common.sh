# Shared by the soak scripts: the ASan build they use (SOAK_BUILD, default build-evidence/asan), made
# when missing, and the sanitizer settings of the suite's tests.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SOAK_BUILD:-$root/build-evidence/asan}"
export LSAN_OPTIONS="suppressions=$root/cmake/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# No quarantine: freed memory is given back at once, so the resident size shows what the program holds.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=0"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen

soak_build() {
    if [[ ! -f "$build/CMakeCache.txt" ]]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_SANITIZE=ON -DSUITE_TESTS=ON >/dev/null
    fi
    cmake --build "$build" -j 2 --target "$@" >/dev/null
}
