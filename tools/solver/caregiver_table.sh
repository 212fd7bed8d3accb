#!/usr/bin/env bash
# The caregiver's table in docs/hop4.md, made by hop4-solve rather than typed: for each shipped stage and each pair
# of 移動速度 / ジャンプ力, whether the stage can be finished and how much room its fastest route leaves (the
# slack: the smallest run of frames a press can land in, in milliseconds at 動作レート 50, 75 and 100).
#   tools/solver/caregiver_table.sh SUITE_FOLDER            print the table
#   tools/solver/caregiver_table.sh SUITE_FOLDER docs/hop4.md  put it into the page between its two markers
# SUITE_FOLDER is a built suite folder (hop4-solve and data/ beside it); a release build is much quicker.
set -euo pipefail
suite="${1:?usage: caregiver_table.sh SUITE_FOLDER [docs/hop4.md]}"
page="${2:-}"
stages=(草原２ 草原 洞窟３ 高所 草原３)
pairs=("4 18" "6 18" "8 18" "10 18" "12 18" "8 14" "8 16" "8 20" "8 22")
rates=(50 75 100)

# One JSON field of a hop4-solve outcome line (numbers and true/false only).
field() { sed -n "s/.*\"$2\":\\([-0-9a-z]*\\).*/\\1/p" <<<"$1"; }

table() {
    echo "| Stage | 移動速度 | ジャンプ力 | Finishes | Slack (frames) | ms at 動作レート ${rates[0]} | ${rates[1]} | ${rates[2]} |"
    echo "|---|---|---|---|---|---|---|---|"
    for stage in "${stages[@]}"; do
        for pair in "${pairs[@]}"; do
            read -r speed jump <<<"$pair"
            line=$(ASAN_OPTIONS=detect_leaks=0 "$suite/hop4-solve" --quick --json --speed "$speed" --jump "$jump" \
                       --rate "${rates[0]}" "$suite/data/$stage" | grep '"type":"outcome"' || true)
            if [[ -z "$line" ]]; then
                echo "caregiver_table: hop4-solve gave no outcome for $stage ($speed/$jump)" >&2
                exit 1
            fi
            if [[ "$(field "$line" finishable)" != true ]]; then
                # "undecided": the search limit stopped it before a goal, which is no proof either way.
                outcome=$(sed -n 's/.*"outcome":"\([a-z]*\)".*/\1/p' <<<"$line")
                [[ "$outcome" == undecided ]] && verdict="undecided" || verdict="no"
                echo "| $stage | $speed | $jump | $verdict | — | — | — | — |"
                continue
            fi
            slack=$(sed -n 's/.*"slack":{"frames":\([0-9]*\),.*/\1/p' <<<"$line")
            # A frame lasts 動作レート + 1 milliseconds, as hop4-solve counts them.
            row="| $stage | $speed | $jump | yes | $slack |"
            for rate in "${rates[@]}"; do row+=" $((slack * (rate + 1))) |"; done
            echo "$row"
        done
    done
}

begin='<!-- caregiver-table: made by tools/solver/caregiver_table.sh, do not edit -->'
end='<!-- caregiver-table: end -->'
if [[ -z "$page" ]]; then
    table
    exit 0
fi
made=$(table)
grep -qxF "$begin" "$page" && grep -qxF "$end" "$page" || {
    echo "caregiver_table: $page has no caregiver-table markers" >&2
    exit 1
}
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
begin="$begin" end="$end" made="$made" awk '
    $0 == ENVIRON["begin"] { print; print ENVIRON["made"]; skip = 1; next }
    $0 == ENVIRON["end"] { skip = 0 }
    !skip { print }' "$page" >"$tmp"
cat "$tmp" >"$page"  # the file keeps its mode
