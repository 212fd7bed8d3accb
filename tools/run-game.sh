#!/usr/bin/env bash
# Starts the built game from the suite folder given as $1; further arguments go to the game.
set -euo pipefail
suite_dir="$1"; shift
if [[ ! -x "$suite_dir/hop4" ]]; then
    echo "The game hop4 is not built yet: nothing to run. The test command (./suite test) works." >&2
    exit 1
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display: hop4 needs a desktop session (DISPLAY or WAYLAND_DISPLAY is not set)." >&2
    exit 1
fi
exec "$suite_dir/hop4" "$@"
