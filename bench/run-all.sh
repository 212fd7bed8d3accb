#!/usr/bin/env bash
# The suite's one benchmark command: builds everything with -DSUITE_BENCHMARKS=ON (Release, no sanitizers)
# in build-evidence/release (or BENCH_BUILD), runs every benchmark program the parts define (<build>/bench/*)
# and the suite's own measurements (hop4 start-up and peak memory, hop4's CPU playing under Xvfb by
# bench/hop4_xvfb_cpu.sh, kel6 idle CPU by launcher/screens/bench/idle_cpu.sh), and writes all figures with the machine's description and each figure's goal into docs/BENCHMARKS.md.
#   bench/run-all.sh            build, run, write docs/BENCHMARKS.md
#   bench/run-all.sh --no-build run what is built
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${BENCH_BUILD:-$root/build-evidence/release}"
out="$build/bench-results"

if [[ "${1:-}" != "--no-build" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_BENCHMARKS=ON -DSUITE_TESTS=OFF \
        -DSUITE_ONLY="common;tools;game;launcher;mapeditor;cmdeditor;menueditor" >/dev/null || exit 1
    cmake --build "$build" -j 2 || exit 1
fi
rm -rf "$out"; mkdir -p "$out"

# Every benchmark runs headless: SDL's dummy drivers, Qt's offscreen platform, the built suite folder.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1
export HOP4_SUITE_DIR="$build/suite" HOP4_TEST_DATA="$root/game/testdata"

# A figure printed as text, as Google Benchmark JSON: json NAME FIGURE VALUE UNIT [COUNTER=VALUE...]
json() {
    local name="$1" figure="$2" value="$3" unit="$4" extra=", \"figure\": \"$2\""; shift 4
    for c in "$@"; do extra+=", \"${c%%=*}\": ${c#*=}"; done
    printf '{"benchmarks": [{"name": "%s", "run_type": "iteration", "real_time": %s, "time_unit": "%s"%s}]}\n' \
        "$name" "${value:-null}" "$unit" "$extra"
}

status=0
for program in "$build"/bench/*; do
    [[ -f "$program" && -x "$program" ]] || continue
    name="$(basename "$program")"
    case "$name" in
    hop4_startup) "$program" "$build/suite" 10 >"$out/$name.json" 2>"$out/$name.err" ;;
    kel6_press_latency)  # prints "... median M ms, 95th percentile P ms, max X ms"; once silent, once speaking
        failed=0
        for speech in "" --speak; do
            stem="$name${speech:+_speech}"
            "$program" 200 $speech >"$out/$stem.txt" 2>"$out/$stem.err" &&
                read -r m p x < <(sed -n 's/.*median \([0-9.]*\) ms, 95th percentile \([0-9.]*\) ms, max \([0-9.]*\) ms.*/\1 \2 \3/p' "$out/$stem.txt") &&
                json "kel6 press-to-choice latency${speech:+ with speech} (virtual joystick, 200 presses)" "median" "$m" ms "p95_ms=$p" "max_ms=$x" >"$out/$stem.json" ||
                failed=1
        done
        ((failed == 0)) ;;
    *) "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
           --benchmark_out="$out/$name.json" --benchmark_out_format=json >"$out/$name.txt" 2>"$out/$name.err" ;;
    esac
    rc=$?
    echo "$name: exit status $rc"
    ((rc == 0)) || status=1
done

# kel6 idle CPU, by the launcher's own script: a menu shown under Xvfb, CPU over 10 s.
idle="$root/launcher/screens/bench/idle_cpu.sh"
if [[ -x "$idle" || -f "$idle" ]]; then
    env -u QT_QPA_PLATFORM sh "$idle" "$build" >"$out/kel6_idle.txt" 2>"$out/kel6_idle.err"
    cpu=$(sed -n 's/.*idle CPU over 10 s: \([0-9.]*\) %.*/\1/p' "$out/kel6_idle.txt")
    json "kel6 idle CPU (menu shown 10 s under Xvfb)" "CPU" "$cpu" "% of a core" >"$out/kel6_idle.json"
    echo "kel6 idle CPU: ${cpu:-not measured}"
fi

# hop4 playing under Xvfb (no graphics card), by bench/hop4_xvfb_cpu.sh: the presentation the game chooses
# there (its own scaling into the window surface), and SDL's renderer (OpenGL on llvmpipe) for comparison.
for mode in surface renderer; do
    if [[ $mode == surface ]]; then present=""; label="window surface, as chosen"; else present=renderer; label="SDL renderer on llvmpipe"; fi
    env -u SDL_VIDEODRIVER HOP4_PRESENT="$present" sh "$here/hop4_xvfb_cpu.sh" "$build" 20 >"$out/hop4_xvfb_$mode.txt" 2>"$out/hop4_xvfb_$mode.err"
    cpu=$(sed -n 's/^hop4 CPU while playing over [0-9]* s: \([0-9.]*\) %.*/\1/p' "$out/hop4_xvfb_$mode.txt")
    json "hop4 CPU playing under Xvfb 800x600 ($label)" "CPU, 20 s" "$cpu" "% of a core" >"$out/hop4_xvfb_$mode.json"
    echo "hop4 CPU under Xvfb ($label): ${cpu:-not measured}"
done

cat /proc/loadavg >"$out/loadavg"
python3 "$here/report.py" "$out" "$here/targets.tsv" "$root/docs/BENCHMARKS.md" || status=1
exit $status
