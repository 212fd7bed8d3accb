#!/usr/bin/env bash
# Fault injection: the file writes of gridpen-cli (map file), kel6 (menu file, written back every cycle) and
# hop4 (settings file, written back at start-up) tried against a read-only folder, a read-only file, a missing
# folder and a full disk. Every time the file already stored must stay byte for byte, and the program must do
# what its part says: gridpen-cli a message and a non-zero exit; kel6 goes on with the menu it read and says
# once that the file is used as it is; hop4 plays on with the values read, silently.
# Needs root (tmpfs mounts; the read-only file is tried as user nobody, since root may write any file).
#   soak/fault-injection.sh
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
set +e
soak_build gridpen-cli kel6_terminal hop4 suite_data || exit 1
[[ $(id -u) -eq 0 ]] || { echo "fault-injection: run as root (tmpfs mounts)" >&2; exit 2; }
suite="$build/suite"
base="$(mktemp -d /tmp/suite-faults.XXXXXX)"; chmod 755 "$base"
# Every tmpfs mounted under the scratch folder is unmounted at the end (prepare runs in a subshell).
cleanup() {
    for m in $(awk -v b="$base/" 'index($2, b) == 1 {print $2}' /proc/mounts | sort -r); do umount "$m"; done
    rm -rf "$base"
}
trap cleanup EXIT
failures=0
result() {  # result CASE OK DETAIL
    if [[ $2 -eq 1 ]]; then printf '  %-44s ok      %s\n' "$1" "$3"; else printf '  %-44s FAILED  %s\n' "$1" "$3"; failures=$((failures + 1)); fi
}

# A folder for one case: "ro" (read-only tmpfs), "rofile" (the file 444, the run as nobody), "missing"
# (the folder does not exist), "full" (a tmpfs with no room left).
prepare() {  # prepare KIND NAME SEEDFILE -> prints the folder; the stored file is FOLDER/NAME
    local kind="$1" name="$2" seed="$3" dir="$base/$kind-$RANDOM"
    mkdir -p "$dir"
    case "$kind" in
    ro) mount -t tmpfs -o size=4m tmpfs "$dir"; cp "$seed" "$dir/$name"; mount -o remount,ro "$dir" ;;
    rofile) cp "$seed" "$dir/$name"; chown -R nobody "$dir"; chmod 444 "$dir/$name" ;;
    writable) cp "$seed" "$dir/$name" ;;  # the control: here the write must happen
    missing) rmdir "$dir"; dir="$dir/not-there" ;;
    full) mount -t tmpfs -o size=256k tmpfs "$dir"; cp "$seed" "$dir/$name"
          head -c 1m /dev/zero >"$dir/filler" 2>/dev/null ;;
    esac
    echo "$dir"
}
as_user() { if [[ "$1" == rofile ]]; then shift; setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; else shift; "$@"; fi; }

echo "gridpen-cli: auto IN OUT onto a stored map"
stage="$suite/data/草原/map.txt"
other="$suite/data/高所/map.txt"  # the stored file, different from what is written
for kind in writable ro rofile missing full; do
    dir=$(prepare "$kind" map.txt "$other")
    as_user "$kind" "$suite/gridpen-cli" auto "$stage" "$dir/map.txt" 2>"$base/err" >/dev/null; rc=$?
    ok=1; detail="exit $rc, \"$(head -n1 "$base/err")\""
    if [[ $kind == writable ]]; then
        [[ $rc -eq 0 ]] && ! cmp -s "$other" "$dir/map.txt" || { ok=0; detail+=" the write did not happen"; }
    else
        [[ $rc -ne 0 && -s "$base/err" ]] || ok=0
        if [[ $kind != missing ]]; then cmp -s "$other" "$dir/map.txt" || { ok=0; detail+=" STORED FILE CHANGED"; }; fi
    fi
    grep -q 'ERROR: \|runtime error' "$base/err" && { ok=0; detail+=" sanitizer report"; }
    result "map file, $kind" $ok "$detail"
done

echo "kel6: three cycles on a stored menu (written back each cycle)"
menu="$base/menu-seed.ini"
printf '%s\r\n' "[Kel6]" "Kel_Gc_Max=2" "[HM1.4]" "1_Text=one" "1_DVC=*one" "2_Text=end" "2_DVC=end" "[DVC]" \
    "\\1=*one" "\\2=beep" "\\3=code_end" "[Mine]" "note=kept" >"$menu"
for kind in writable ro rofile missing full; do
    dir=$(prepare "$kind" menu.ini "$menu")
    printf '1\n1\n2\n' | as_user "$kind" "$build/tests/kel6_terminal" "$dir/menu.ini" >"$base/out" 2>"$base/err"; rc=$?
    cycles=$(grep -o 'choose an item' "$base/out" | wc -l)
    told=$(grep -c 'used as it is' "$base/err")
    ok=1; detail="exit $rc, $cycles cycles, told $told time(s)"
    # A menu file named that does not exist is refused: said on stderr, status 2, no menu shown, no file made.
    if [[ $kind == missing ]]; then
        [[ $rc -eq 2 && $cycles -eq 0 && ! -e "$dir/menu.ini" ]] && grep -q 'がありません' "$base/err" || ok=0
        detail+=" (refused)"
    else [[ $rc -eq 0 && $cycles -eq 3 ]] || ok=0; fi
    if [[ $kind == writable ]]; then
        ! cmp -s "$menu" "$dir/menu.ini" && grep -q '^note=kept' "$dir/menu.ini" && [[ $told -eq 0 ]] ||
            { ok=0; detail+=" the write did not happen, or lost the other section"; }
    elif [[ $kind != missing ]]; then
        cmp -s "$menu" "$dir/menu.ini" || { ok=0; detail+=" STORED FILE CHANGED"; }
        [[ $told -eq 1 ]] || ok=0
    fi
    grep -q 'ERROR: \|runtime error' "$base/err" && { ok=0; detail+=" sanitizer report"; }
    result "menu file, $kind" $ok "$detail"
done

echo "hop4: start-up (settings read and written back) on a copy of the program folder, 3 s, then ended"
settings="$base/hop4-seed.ini"
printf '%s\r\n' "[Other]" "mine=kept" | iconv -f UTF-8 -t CP932 >"$settings"
printf '%s\r\n' "[設定]" "移動速度=12.5" | iconv -f UTF-8 -t CP932 >>"$settings"
for kind in writable ro rofile full; do
    dir=$(prepare "$kind" hop4.ini "$settings")
    if [[ $kind == ro ]]; then umount "$dir"; mount -t tmpfs -o size=64m tmpfs "$dir"; cp "$settings" "$dir/hop4.ini"; fi
    [[ $kind == full ]] && { rm -f "$dir/filler"; mount -o remount,size=64m "$dir"; }
    cp -r "$suite/hop4" "$suite/data" "$dir/" 2>/dev/null
    [[ $kind == rofile ]] && chown -R nobody "$dir" && chmod 444 "$dir/hop4.ini"
    [[ $kind == ro ]] && mount -o remount,ro "$dir"
    [[ $kind == full ]] && head -c 64m /dev/zero >"$dir/filler" 2>/dev/null
    (cd "$dir" && as_user "$kind" timeout -s INT 3 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./hop4 >"$base/out" 2>"$base/err"); rc=$?
    ok=1; detail="exit $rc (124 = still playing when stopped), stderr \"$(head -n1 "$base/err")\""
    [[ $rc -eq 124 || $rc -eq 0 ]] || ok=0
    if [[ $kind == writable ]]; then
        ! cmp -s "$settings" "$dir/hop4.ini" && head -c 30 "$dir/hop4.ini" | grep -q '^\[Other\]' ||
            { ok=0; detail+=" the write did not happen, or lost the other section"; }
    else
        cmp -s "$settings" "$dir/hop4.ini" || { ok=0; detail+=" STORED FILE CHANGED"; }
    fi
    grep -q 'ERROR: \|runtime error' "$base/err" && { ok=0; detail+=" sanitizer report"; }
    result "settings file, $kind" $ok "$detail"
done

echo "fault injection: $failures case(s) failed"
((failures == 0))
