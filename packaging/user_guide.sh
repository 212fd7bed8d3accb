#!/bin/sh
# The user's guide of one package, for its /usr/share/doc: the opening of README.md (what the suite is, up to its
# first "## " heading), then the pages of docs/ named, in order. Building, testing and developing are left out.
#   user_guide.sh README.md DOCS_FOLDER OUT PAGE...     (PAGE: a page's name without .md, e.g. kel6)
set -eu
readme="$1"
docs="$2"
out="$3"
shift 3
{
    awk '/^## /{exit} {print}' "$readme"
    for page in "$@"; do
        if [ ! -f "$docs/$page.md" ]; then
            echo "user_guide.sh: $docs has no page $page.md" >&2
            exit 1
        fi
        cat "$docs/$page.md"
        echo
    done
} > "$out.new"
mv "$out.new" "$out"
