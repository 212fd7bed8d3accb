#!/usr/bin/env bash
# gridpen soak: ROUNDS (default 1000) rounds of read, automatic fill, write on a shipped stage with
# gridpen-cli under AddressSanitizer. The first round fills the stage; every later round must leave the file
# byte for byte as the first round wrote it (the fill is done), and a plain read and write of the shipped
# stage must give it back byte for byte.
#   soak/gridpen-soak.sh [ROUNDS] [STAGE]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
rounds="${1:-1000}"
stage="${2:-草原}"
soak_build gridpen-cli suite_data
cli="$build/suite/gridpen-cli"
work="$build/soak/gridpen"; rm -rf "$work"; mkdir -p "$work"
shipped="$build/suite/data/$stage/map.txt"

"$cli" roundtrip "$shipped" "$work/roundtrip.txt" 2>>"$work/err.txt"
cmp -s "$shipped" "$work/roundtrip.txt" && roundtrip="byte for byte" || roundtrip="CHANGED"

cp "$shipped" "$work/map.txt"
"$cli" auto "$work/map.txt" "$work/map.txt" 2>>"$work/err.txt"
cp "$work/map.txt" "$work/first.txt"
start=$(date +%s)
changed=0
for ((i = 2; i <= rounds; i++)); do
    "$cli" auto "$work/map.txt" "$work/map.txt" 2>>"$work/err.txt"
    cmp -s "$work/map.txt" "$work/first.txt" || { changed=$i; break; }
done
elapsed=$(( $(date +%s) - start ))
echo "gridpen soak: $rounds rounds of read, fill, write on $stage ($(stat -c %s "$work/first.txt") bytes) in $((elapsed)) s"
echo "  shipped stage read and written back: $roundtrip"
ok=1
[[ $changed -eq 0 ]] && echo "  rounds 2 to $rounds left the file byte for byte as round 1 wrote it" ||
    { echo "  FAILED: round $changed changed the file"; ok=0; }
[[ "$roundtrip" == "byte for byte" ]] || { echo "  FAILED: a plain read and write changed the shipped stage"; ok=0; }
[[ -s "$work/err.txt" ]] && { echo "  FAILED: messages in $work/err.txt"; head -3 "$work/err.txt"; ok=0; }
((ok)) && echo "  passed"
((ok))
