#!/usr/bin/env bash
# kel6 soak: CYCLES (default 1000) cycles of the launcher under AddressSanitizer with a scripted chooser
# (kel6_terminal reads the chosen item from standard input), each running a block that starts a real child
# and waits for it ("exerunwait") and starts another without waiting ("exerun"). The launcher's descriptors,
# children and resident memory are sampled while it runs. Fails on a leak or sanitizer report, on descriptors
# that grow or reach a child, on zombies that pile up, or on resident memory that keeps growing.
#   soak/kel6-soak.sh [CYCLES]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cycles="${1:-1000}"
soak_build kel6_terminal kel6_test_child
work="$build/soak/kel6"; rm -rf "$work"; mkdir -p "$work"
child="$build/tests/kel6_test_child"
[[ "$work$child" == "${work,,}${child,,}" ]] || { echo "kel6-soak: the build path must be lower case (menu lines are lowered)" >&2; exit 1; }

printf '%s\r\n' "[Kel6]" "Kel_Gc_Max=2" "[HM1.4]" "1_Text=run" "1_DVC=*run" "2_Text=end" "2_DVC=end" \
    "[DVC]" "\\1=*run" "\\2=exerunwait $child $work/record.txt" "\\3=exerun /bin/true" "\\4=return" \
    "\\5=code_end" >"$work/menu.ini"
{ for ((i = 0; i < cycles; i++)); do echo 1; done; echo 2; } >"$work/choices.txt"

start=$(date +%s)
"$build/tests/kel6_terminal" "$work/menu.ini" <"$work/choices.txt" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
: >"$work/samples.txt"
while kill -0 "$pid" 2>/dev/null; do
    fds=$(ls "/proc/$pid/fd" 2>/dev/null | wc -l)
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    zombies=$(ps --ppid "$pid" -o stat= 2>/dev/null | grep -c '^Z' || true)
    done_cycles=$( (grep -o 'choose an item' "$work/out.txt" || true) | wc -l)
    [[ -n "$rss" ]] && echo "$done_cycles $fds $rss $zombies" >>"$work/samples.txt"
    sleep 0.5
done
status=0; wait "$pid" || status=$?
elapsed=$(( $(date +%s) - start ))

cycles_run=$( (grep -o 'choose an item' "$work/out.txt" || true) | wc -l)
child_fds=$(grep -c '^fd ' "$work/record.txt" || true)
# Samples after the first tenth of the cycles: the launcher has settled by then.
read -r fd_min fd_max rss_first rss_last rss_max zombies_max samples < <(awk -v skip=$((cycles / 10)) '
    $1 >= skip { n++; if (n == 1 || $2 < fmin) fmin = $2; if ($2 > fmax) fmax = $2;
                 if (n == 1) rfirst = $3; rlast = $3; if ($3 > rmax) rmax = $3; if ($4 > zmax) zmax = $4 }
    END { print fmin + 0, fmax + 0, rfirst + 0, rlast + 0, rmax + 0, zmax + 0, n + 0 }' "$work/samples.txt")
echo "kel6 soak: $cycles_run menu cycles in $elapsed s (exit status $status)"
echo "  descriptors of the launcher: $fd_min to $fd_max over $samples samples after cycle $((cycles / 10))"
echo "  descriptors a child found open: $child_fds ($(grep '^fd ' "$work/record.txt" | tr '\n' ' '))"
echo "  resident memory: $rss_first kB at the first sample, $rss_last kB at the last, $rss_max kB at most"
echo "  zombie children seen at once: at most $zombies_max"
ok=1
[[ $status -eq 0 && $cycles_run -ge $cycles ]] || { echo "  FAILED: the launcher did not run its cycles (see $work/err.txt)"; ok=0; }
grep -q 'ERROR: \|runtime error' "$work/err.txt" && { echo "  FAILED: sanitizer report in $work/err.txt"; ok=0; }
# A file being read or a child being waited for holds a descriptor for a moment; a leak would add one per cycle.
(( fd_max <= fd_min + 2 )) || { echo "  FAILED: the descriptors grew"; ok=0; }
(( child_fds == 3 )) || { echo "  FAILED: a child got descriptors besides 0, 1 and 2"; ok=0; }
(( zombies_max <= 1 )) || { echo "  FAILED: zombies piled up"; ok=0; }
# Flat: the last sample within 2 % (and 1 MB) of the first settled one.
(( rss_last <= rss_first + rss_first / 50 + 1024 )) || { echo "  FAILED: resident memory grew"; ok=0; }
((ok)) && echo "  passed"
((ok))
