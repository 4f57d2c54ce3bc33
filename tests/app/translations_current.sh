#!/usr/bin/env bash
# Every translation in data/translations is up to date with the texts in the sources and
# complete: lupdate, run as `update_translations` runs it, changes nothing, and no text is
# left unfinished. A text added to the program without its translation fails here.
#
# usage: translations_current.sh LUPDATE SOURCE-LIST TS-FILE... -- LUPDATE-OPTION...
set -uo pipefail

lupdate=$1 sources=$2
shift 2
ts_files=()
while (($#)) && [[ $1 != -- ]]; do ts_files+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for ts in "${ts_files[@]}"; do
    copy=$work/$(basename "$ts")
    cp "$ts" "$copy"
    if ! "$lupdate" "$@" @"$sources" -ts "$copy" >"$work/log" 2>&1; then
        cat "$work/log"; echo "FAIL $(basename "$ts"): lupdate failed"; failures=$((failures + 1)); continue
    fi
    if ! diff -u "$ts" "$copy"; then
        echo "FAIL $(basename "$ts"): not up to date with the sources (build update_translations)"
        failures=$((failures + 1))
    fi
    unfinished=$(grep -c 'type="unfinished"' "$copy")
    if ((unfinished)); then
        echo "FAIL $(basename "$ts"): $unfinished text(s) without a translation"
        grep -B3 'type="unfinished"' "$copy" | grep '<source>'
        failures=$((failures + 1))
    fi
    ((failures)) || echo "ok   $(basename "$ts")"
done
((failures == 0))
