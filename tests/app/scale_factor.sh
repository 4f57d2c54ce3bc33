#!/usr/bin/env bash
# The user's own QT_SCALE_FACTOR on an X server (Xvfb, 1280x1024, no window manager): a value
# the window cannot be drawn at, or does not fit the screen at, is refused with one line on
# standard error and the window opens at scale 1; a value that works is taken silently. In
# every case the window is mapped, as large as the screen at most, shows the title screen at
# the expected scale, and the program ends when the window is asked to close.
#
# usage: scale_factor.sh VELQUOR CLOSE-WINDOW-HELPER X11-WINDOW-LIB WORK-DIR
set -euo pipefail

program=$1 close_window=$2 x11_lib=$3 work=$4
# shellcheck source=SCRIPTDIR/../../scripts/lib/x11-window.sh
source "$x11_lib"
for tool in Xvfb xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool (see the Makefile's PACKAGES)" >&2; exit 1; }
done

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
pid=""
finish() {
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    x11_stop_server
}
trap finish EXIT

x11_start_server 1280x1024x24 "$work/xvfb.log"
read -r screen_w screen_h < <(x11_window_size root)

# A logical layout point at scale $1, as "x,y" in device pixels.
at() { awk -v s="$1" -v x="$2" -v y="$3" 'BEGIN { printf "%d,%d", x * s, y * s }'; }

failures=0
fail() {
    echo "FAIL $case_name: $*"
    echo "  stdout: $(cat "$work/out")"
    echo "  stderr: $(cat "$work/err")"
    failures=$((failures + 1))
}

# value | the scale the window must open at | what standard error must hold: "" for
# nothing, else the reason the one line gives
cases=(
    "0|1|ist zu klein"
    "nan|1|ist keine endliche Zahl"
    "inf|1|ist keine endliche Zahl"
    "1e-9|1|ist zu klein"
    "-1|1|ist zu klein"
    "0.5|1|ist zu klein"
    "100|1|ist zu groß"
    "1e9|1|ist zu groß"
    "abc|1|ist keine Zahl"
    " 2 |1|ist zu groß"
    " 1.2 |1.2|"
    "|1|"
)
for row in "${cases[@]}"; do
    IFS='|' read -r value scale reason <<<"$row"
    case_name="QT_SCALE_FACTOR=\"$value\""
    echo "--- $case_name"
    env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" QT_SCALE_FACTOR="$value" \
        "$program" >"$work/out" 2>"$work/err" &
    pid=$!
    if ! window=$(x11_wait_for_window Velquor 20 "$pid"); then
        fail "no window"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=""
        continue
    fi

    # A window the screen holds and the layout fits: no 1 x 1 and no 65376 x 65376.
    read -r window_w window_h < <(x11_window_size "$window")
    if ((window_w > screen_w || window_h > screen_h || window_w < 1025 || window_h < 737)); then
        fail "the window is ${window_w}x${window_h} on a ${screen_w}x${screen_h} screen"
    fi
    # The title screen at the expected scale: the colour just inside its right and bottom
    # edges, the window's colour right of it.
    if ! x11_expect_pixels "$window" 10 "$work/shot.png" \
        "$(at "$scale" 1000 300)=555555 title screen, inside its right edge" \
        "$(at "$scale" 1016 300)=787878 window colour right of the title screen" \
        "$(at "$scale" 300 716)=555555 title screen, inside its bottom edge" \
        "$(at "$scale" 39 26)=FFFFFF title picture"; then
        cp "$work/shot.png" "$work/shot-${value// /_}.png"
        fail "the title screen is not drawn at scale $scale"
    fi

    # Closed as a window manager's close button does, the program ends with status 0.
    status=0
    if ! "$close_window" "$window"; then
        fail "the window does not take a close request"
    fi
    x11_wait_for_exit "$pid" 20 || status=$?
    if ((status == 124)); then
        fail "the program still runs 20 s after its window was asked to close"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    elif ((status != 0)); then
        fail "exit status $status after the window was closed"
    fi
    pid=""

    # Exactly one line that names the value, says what is wrong and that scale 1 is used;
    # or nothing at all.
    err=$(cat "$work/err")
    trimmed=$(printf '%s' "$value" | sed 's/^ *//; s/ *$//')
    if [[ -z $reason ]]; then
        [[ -z $err ]] || fail "standard error is not empty"
    elif [[ $(wc -l <"$work/err") != 1 ||
            $err != "velquor: QT_SCALE_FACTOR=„${trimmed}“ ${reason}"*"; Velquor verwendet den Maßstab 1." ]]; then
        fail "standard error is not the one line about \"$trimmed\" ($reason)"
    fi
    [[ -s $work/out ]] && fail "standard output is not empty"
    echo "$case_name: ${window_w}x${window_h} at scale $scale${reason:+, refused: $reason}"
done

((failures == 0)) || { echo "$failures case(s) failed"; exit 1; }
