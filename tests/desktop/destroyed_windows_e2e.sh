#!/usr/bin/env bash
# End-to-end test on an Xvfb of its own: another program (`xdotool windowclose`) destroys
# one of Velquor's windows while a Moon jump runs in real time ("Echtzeit"), as a session
# or a tool may do behind the program's back.
#
#   diagram   the window "Diagramm" is destroyed; Ctrl+D must make it anew.
#   main      the main window is destroyed; the program must end as "ENDE" ends it: after
#             the jump, with exit status 0.
#
# usage: destroyed_windows_e2e.sh diagram|main VELQUOR X11-WINDOW-LIB WORK-DIR
set -euo pipefail

scenario=$1 program=$2 x11_lib=$3 work=$4
# shellcheck source=SCRIPTDIR/../../scripts/lib/x11-window.sh
source "$x11_lib"

for tool in Xvfb xwininfo xdotool; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool (see the Makefile's PACKAGES)" >&2; exit 1; }
done

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
log=$work/velquor.log

pid=""
finish() {
    local status=$?
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        local code=0
        x11_wait_for_exit "$pid" 5 || code=$?
        if ((code == 124)); then kill -KILL "$pid" 2>/dev/null || true; fi
    fi
    x11_stop_server
    if ((status != 0)) && [[ -s $log ]]; then
        echo "--- program output ---" >&2
        cat "$log" >&2
    fi
}
trap finish EXIT

x11_start_server 1280x1024x24 "$work/xvfb.log"
XDG_RUNTIME_DIR=$work/runtime "$program" >"$log" 2>&1 &
pid=$!
window=$(x11_wait_for_window Velquor 15 "$pid")

# Window coordinates (no window manager: the window fills the screen from its top left).
# "Zur Simulation" on the title page, then "Echtzeit" under the simulation-speed slider and
# "MOND" under the Moon's column: a Moon jump of 2.94 s on the wall clock.
title=$work/title.png simulation=$work/simulation.png
x11_capture_settled "$window" "$title" 15
xdotool mousemove --sync $((16 + 440 + 69)) $((8 + 670 + 14)) click 1
# The clicks below land on the simulation page once it has replaced the title page.
shows_simulation() { x11_capture "$window" "$simulation" && ! x11_same_pixels "$title" "$simulation"; }
wait_until 15 shows_simulation || { echo "\"Zur Simulation\" did not leave the title page" >&2; exit 1; }
x11_capture_settled "$window" "$simulation" 15
xdotool mousemove --sync 805 703 click 1
xdotool mousemove --sync 297 536 click 1
# Ctrl+D with the pointer where the diagram, opening where it covers the scene least (the
# screen's lower right), leaves the main window uncovered.
open_diagram() {
    xdotool mousemove 1100 100 key ctrl+d
    x11_wait_for_window Diagramm 30 "$pid"
}
diagram=$(open_diagram)
echo "diagram $diagram opened during the jump"

case $scenario in
diagram)
    xdotool windowclose "$diagram"
    wait_until 5 bash -c "! xwininfo -id $diagram >/dev/null 2>&1"
    echo "diagram $diagram destroyed from outside"
    again=$(open_diagram) || { echo "Ctrl+D did not bring the diagram back" >&2; exit 1; }
    if [[ $again == "$diagram" ]]; then
        echo "the diagram's window $again was not made anew" >&2
        exit 1
    fi
    echo "Ctrl+D made it anew: $again"
    ;;
main)
    xdotool windowclose "$window"
    echo "main window $window destroyed from outside"
    status=0
    x11_wait_for_exit "$pid" 15 || status=$?
    if ((status == 124)); then
        echo "the program still runs 15 s after its main window was destroyed" >&2
        exit 1
    fi
    pid=""
    if ((status != 0)); then
        echo "the program ended with exit status $status after its main window was destroyed" >&2
        exit 1
    fi
    echo "ended with exit status 0"
    ;;
*)
    echo "unknown scenario: $scenario" >&2
    exit 2
    ;;
esac
