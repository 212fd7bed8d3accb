#!/bin/sh
# Processor use of hop4 while playing under Xvfb (no graphics card), thread by thread: the game plays one
# stage on an 800 x 600 screen; after the intro (ended by mouse presses sent through XTest in its first 4 s)
# and 2 s to settle, each thread's CPU time (nanoseconds from /proc/PID/task/*/schedstat) is taken over SECONDS.
#   bench/hop4_xvfb_cpu.sh BUILD_DIR [SECONDS] [STAGE]
# BUILD_DIR holds suite/hop4 and bench-tools/xtest_press (a Release build with the benchmarks); SECONDS
# defaults to 10, STAGE to 草原２. Sound goes to SDL's
# dummy audio driver (the music is still synthesized). HOP4_PRESENT=renderer measures the presentation
# through SDL's renderer (OpenGL on llvmpipe under Xvfb) instead of the window surface. The last line is the
# whole process:
#   hop4 CPU while playing over 10 s: 1.23 % of one core
set -eu
build=${1:?usage: hop4_xvfb_cpu.sh BUILD_DIR [SECONDS] [STAGE]}
seconds=${2:-10}
stage=${3:-草原２}
hop4="$(cd "$build" && pwd)/suite/hop4"
[ -x "$hop4" ] || { echo "no $hop4" >&2; exit 1; }
work=$(mktemp -d /tmp/hop4cpu.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A mouse press through XTest (bench/xtest_press.cpp, built with the benchmarks): any press ends the stage intro.
press="$(cd "$build" && pwd)/bench-tools/xtest_press"
[ -x "$press" ] || { echo "no $press (configure with -DSUITE_BENCHMARKS=ON)" >&2; exit 1; }

cat > "$work/measure.sh" <<'INNER'
#!/bin/sh
set -eu
hop4=$1; seconds=$2; stage=$3; press=$4; work=$5
SDL_AUDIODRIVER=dummy "$hop4" "$stage" 2>"$work/hop4.err" &
pid=$!
for second in 1 2 3 4; do sleep 1; "$press"; done  # the intro ends at the first press its window sees
sleep 2
kill -0 $pid 2>/dev/null || { echo "hop4 ended early:" >&2; cat "$work/hop4.err" >&2; exit 1; }
# One line per thread: id, name, nanoseconds on a processor.
sample() {
    for t in /proc/$pid/task/*; do
        printf '%s\t%s\t%s\n' "${t##*/}" "$(cat "$t/comm")" "$(cut -d' ' -f1 "$t/schedstat")"
    done 2>/dev/null
}
sample > "$work/before"
sleep "$seconds"
sample > "$work/after"
kill $pid; wait $pid 2>/dev/null || true
awk -F'\t' -v s="$seconds" '
    NR == FNR { before[$1] = $3; next }
    { used = $3 - ($1 in before ? before[$1] : 0); total += used
      if (used > 0) printf "  thread %-16s (%s): %6.2f %% of one core\n", $2, $1, used / (s * 1e7) }
    END { printf "hop4 CPU while playing over %d s: %.2f %% of one core\n", s, total / (s * 1e7) }' \
    "$work/before" "$work/after"
INNER
chmod +x "$work/measure.sh"
echo "stage $stage, Xvfb 800x600x24, $seconds s"
xvfb-run -a -s "-screen 0 800x600x24" "$work/measure.sh" "$hop4" "$seconds" "$stage" "$press" "$work"
