#!/usr/bin/env bash
# The program's command line as a shell sees it, with no display at all: exit status,
# and what goes to standard output and standard error.
#
# usage: command_line.sh VELQUOR VERSION
set -uo pipefail

program=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
unanswered_display=""

# Runs the program without any display or platform choice, with a time limit: a program
# that opened a window somewhere would hang here instead of answering.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR \
        ${unanswered_display:+DISPLAY=$unanswered_display} \
        timeout 20 "$program" "$@" >"$work/out" 2>"$work/err"
}

# expect NAME STATUS STDOUT-PATTERN STDERR-PATTERN [ARGUMENTS...]: the patterns are
# extended regular expressions the whole output must match ("" for empty output).
expect() {
    local name=$1 status=$2 out_pattern=$3 err_pattern=$4 actual
    shift 4
    run "$@"
    actual=$?
    local out err
    out=$(cat "$work/out") err=$(cat "$work/err")
    local problems=()
    ((actual == status)) || problems+=("exit status $actual, expected $status")
    [[ $out =~ ^${out_pattern}$ ]] || problems+=("standard output does not match /${out_pattern}/")
    [[ $err =~ ^${err_pattern}$ ]] || problems+=("standard error does not match /${err_pattern}/")
    if ((${#problems[@]})); then
        failures=$((failures + 1))
        echo "FAIL $name: ${problems[*]}"
        echo "  stdout: $out"
        echo "  stderr: $err"
    else
        echo "ok   $name"
    fi
}

no_display='velquor: Keine grafische Anzeige erreichbar – Velquor braucht eine Desktop-Sitzung \(X11 oder Wayland\)\.'
hint='Mehr mit: velquor --help'

expect "--help" 0 'Aufruf: velquor \[--fill-screen\].*--fill-screen.*--version.*' "" --help
expect "-h" 0 'Aufruf: velquor.*' "" -h
expect "--version" 0 "Velquor ${version//./\\.}" "" --version
expect "--fill-screen --version" 0 "Velquor ${version//./\\.}" "" --fill-screen --version
expect "unknown option" 2 "" "velquor: unbekannte Option „--bogus“
$hint" --bogus
expect "Qt's own option" 2 "" "velquor: unbekannte Option „-platform“
$hint" -platform offscreen
expect "an argument" 2 "" "velquor: unerwartetes Argument „Mond“
$hint" Mond
# "--" ends the options: alone or after the options it asks for nothing, and a word after it
# is an argument, which the program does not take.
# name | status | standard output | standard error | arguments, separated by spaces
end_of_options=(
    "-- before --version|2||velquor: unerwartetes Argument „--version“
$hint|-- --version"
    "-- before --help|2||velquor: unerwartetes Argument „--help“
$hint|-- --help"
    "-- twice|2||velquor: unerwartetes Argument „--“
$hint|-- --"
    "a word after --|2||velquor: unerwartetes Argument „Mond“
$hint|--fill-screen -- Mond"
    "--version before --|0|Velquor ${version//./\\.}||--version --"
    "--help before --|0|Aufruf: velquor.*||--help --"
    "a word after --help --|2||velquor: unerwartetes Argument „Mond“
$hint|--help -- Mond"
    "a word after --help|2||velquor: unerwartetes Argument „x“
$hint|--help x"
    "an option after --version|2||velquor: unbekannte Option „--bogus“
$hint|--version --bogus"
)
for row in "${end_of_options[@]}"; do
    IFS='|' read -r -d '' name status out_pattern err_pattern arguments <<<"$row" || true
    read -r -a words <<<"$arguments"
    expect "$name" "$status" "$out_pattern" "$err_pattern" "${words[@]}"
done
# "--" alone, or after --fill-screen, starts the program: without a display it ends as
# without "--", not with a usage error.
expect "-- alone, no display" 1 "" "$no_display" --
expect "--fill-screen --, no display" 1 "" "$no_display" --fill-screen --
# No display: one line, status 1, nothing about plugins or reinstalling.
expect "no display" 1 "" "$no_display"
expect "no display, --fill-screen" 1 "" "$no_display" --fill-screen
# A display that does not answer is the same as none.
unanswered_display=:97 expect "display not answering" 1 "" "$no_display"

((failures == 0)) || { echo "$failures case(s) failed"; exit 1; }
