#!/usr/bin/env bash
# Makes docs/diagram.png: the window "Diagramm" after a "gemeinsamer Start" of all five
# columns, with the exact solutions of the four that have one. The program runs on an X
# server of its own (Xvfb, 1280x1024) and is driven from outside with mouse and keyboard.
#
# usage: scripts/diagram-screenshot.sh [VELQUOR [OUTPUT.png]]
# Needs Xvfb, xwininfo, ImageMagick and xdotool (all in the Makefile's PACKAGES).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$(realpath "${1:-$root/build/src/velquor}")
output=$(realpath -m "${2:-$root/docs/diagram.png}")
if [[ ! -x $program ]]; then
    echo "no program at $program: run \`make build\` first" >&2
    exit 1
fi
# shellcheck source=SCRIPTDIR/lib/x11-window.sh
source "$root/scripts/lib/x11-window.sh"

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
pid=""
finish() {
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    x11_stop_server
    rm -rf "$work"
}
trap finish EXIT

x11_start_server 1280x1024x24 "$work/xvfb.log"
LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime "$program" \
    >"$work/velquor.log" 2>&1 &
pid=$!
window=$(x11_wait_for_window Velquor 20 "$pid")
click() { xdotool mousemove --sync "$1" "$2" click 1; }

x11_expect_pixels "$window" 10 "$work/shot.png" "21,300=555555 title screen panel"
click $((16 + 440 + 69)) $((8 + 670 + 14))          # "Zur Simulation"
x11_expect_pixels "$window" 10 "$work/shot.png" "21,300=FFFFFF scene"
for x in 105 141 177; do                             # tick the other three
    click $((344 + x + 8)) $((640 + 16 + 8))
done
# "ERDE" and the counterweight's flight time (its field's inside) as they are before the run.
erde=114x25+40+524 counterweight_time=31x17+689+561
x11_capture_part "$window" "$erde" "$work/erde-idle.png"
x11_capture_part "$window" "$counterweight_time" "$work/time-blank.png"
click $((344 + 32 + 80)) $((640 + 40 + 12))         # "gemeinsamer Start"
# The run ends with the counterweight's landing, the longest jump; the window takes input
# again once "ERDE", greyed during the run, is enabled again.
run_over() {
    x11_capture_part "$window" "$counterweight_time" "$work/time.png" &&
        x11_capture_part "$window" "$erde" "$work/erde.png" &&
        ! x11_same_pixels "$work/time-blank.png" "$work/time.png" &&
        x11_same_pixels "$work/erde-idle.png" "$work/erde.png"
}
wait_until 60 run_over || { echo "the joint run did not end within 60 s" >&2; exit 1; }
xdotool key ctrl+d
diagram=$(x11_wait_for_window Diagramm 20 "$pid")
x11_capture_settled "$diagram" "$work/diagram.png" 10
# The diagram opens 960x720 where it covers the scene least: the boxes of the exact
# solutions (Earth, spring, counterweight; the Moon's is the reference, always drawn) lie
# in its second row from the bottom.
for x in 178 233 342; do
    xdotool mousemove --window "$diagram" --sync "$x" 672 click 1
done
x11_capture_settled "$diagram" "$work/diagram.png" 10
mkdir -p "$(dirname "$output")"
convert "$work/diagram.png" -strip "png:$output"
echo "wrote $output"
