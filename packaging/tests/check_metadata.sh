#!/bin/sh
# The desktop entries, the AppStream metainfo and the manual pages as the desktop, the software centres and man
# read them: every checker must pass without a single warning.
#   check_metadata.sh PACKAGING_FOLDER
set -u
here="$1"
status=0
for entry in "$here"/applications/*.desktop; do
    out="$(desktop-file-validate "$entry" 2>&1)"
    if [ -n "$out" ]; then echo "$out"; status=1; fi
done
if ! appstreamcli validate --no-net --pedantic --explain "$here"/metainfo/*.metainfo.xml; then status=1; fi
for page in "$here"/man/*.[16]; do
    out="$(groff -ww -z -man "$page" 2>&1; LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
    if [ -n "$out" ]; then echo "$page: $out"; status=1; fi
done
exit $status
