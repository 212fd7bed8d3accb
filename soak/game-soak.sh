#!/usr/bin/env bash
# hop4 soak: the five stages along the solver's fastest routes, RUNS times (default 50) in one process under
# AddressSanitizer, with drawing and sound effects. Fails on a leak, a sanitizer report, a route that no
# longer reaches its goal at the same frame, or heap in use after any run above the first run's figure.
#   soak/game-soak.sh [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
runs="${1:-50}"
# The driver is a target of that build, so it has the build's sanitizers and flags.
soak_build hop4_game_soak hop4-solve suite_data
suite="$build/suite"
work="$build/soak"; mkdir -p "$work"

# The stages in the order the game plays them, and their routes.
stages=(草原２ 草原 洞窟３ 高所 草原３)
args=()
for s in "${stages[@]}"; do
    route=$(ASAN_OPTIONS=detect_leaks=0 "$suite/hop4-solve" --quick --route "$suite/data/$s" | sed -n 's/^  route: *//p')
    [[ -n "$route" ]] || { echo "game-soak: no route for $s" >&2; exit 1; }
    args+=("$s=$route")
done
start=$(date +%s)
"$work/hop4_game_soak" "$suite" "$runs" "${args[@]}" | tee "$work/game_soak.log"
echo "elapsed: $(( $(date +%s) - start )) s for $runs runs of ${#stages[@]} stages"
