#!/bin/sh
# The user's part of README.md for one package's /usr/share/doc: the opening (up to the first "## " heading)
# and the sections between "<!-- section: NAME -->" and "<!-- end: NAME -->" for each NAME given, in order.
# Building, testing and developing are left out.
#   user_guide.sh README.md OUT NAME...
set -eu
readme="$1"
out="$2"
shift 2
{
    awk '/^## /{exit} {print}' "$readme"
    for name in "$@"; do
        if ! grep -q "^<!-- section: $name -->\$" "$readme"; then
            echo "user_guide.sh: $readme has no section $name" >&2
            exit 1
        fi
        awk -v name="$name" '$0 == "<!-- end: " name " -->" {inside = 0}
                             inside {print}
                             $0 == "<!-- section: " name " -->" {inside = 1}' "$readme"
        echo
    done
} > "$out.new"
mv "$out.new" "$out"
