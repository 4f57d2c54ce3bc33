#!/usr/bin/env bash
# The window on X servers (Xvfb, no window manager) of several sizes: the scale the
# program chooses, the window state it asks for, the title screen and "Zur Simulation"
# where that scale puts them; the window's class and icon; and the same pixels with the
# system's fonts hidden, since the program carries its own.
#
# usage: screen_fit.sh VELQUOR X11-WINDOW-LIB DESKTOP-ENTRY WORK-DIR
set -euo pipefail

program=$1 x11_lib=$2 desktop_entry=$3 work=$4
# shellcheck source=SCRIPTDIR/../../scripts/lib/x11-window.sh
source "$x11_lib"
for tool in Xvfb xwininfo xprop import convert compare xdotool fc-list; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool (see the Makefile's PACKAGES)" >&2; exit 1; }
done

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
pid=""
finish() {
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    x11_stop_server
}
trap finish EXIT

# start SCREEN [VAR=VALUE...] -- [ARGUMENTS...]: the program on a server of its own; sets
# `window`.
start() {
    local screen=$1
    shift
    local -a environment=()
    while [[ $1 != -- ]]; do environment+=("$1"); shift; done
    shift
    x11_start_server "$screen" "$work/xvfb.log"
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "${environment[@]}" \
        "$program" "$@" >"$work/velquor.log" 2>&1 &
    pid=$!
    if ! window=$(x11_wait_for_window Velquor 20 "$pid"); then
        echo "the program's output:" >&2
        cat "$work/velquor.log" >&2
        return 1
    fi
}

stop() {
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    x11_stop_server
}

# A logical layout point at scale $1, as "x,y" in device pixels.
at() { awk -v s="$1" -v x="$2" -v y="$3" 'BEGIN { printf "%d,%d", x * s, y * s }'; }

# check NAME SCREEN SCALE STATE [VAR=VALUE...] -- [ARGUMENTS...]
check() {
    local name=$1 screen=$2 scale=$3 state=$4
    shift 4
    echo "--- $name"
    start "$screen" "$@"
    local states
    states=$(xprop -id "$window" _NET_WM_STATE)
    if [[ $states != *"$state"* ]]; then
        echo "$name: the window asks for \"$states\", expected $state" >&2
        cat "$work/velquor.log" >&2
        exit 1
    fi
    # The title screen panel (16, 8)..(1009, 721) at the expected scale: its colour just
    # inside its right and bottom edges, the window colour just right of it.
    local -a points=(
        "$(at "$scale" 1000 300)=555555 title screen, inside its right edge"
        "$(at "$scale" 1016 300)=787878 window colour right of the title screen"
        "$(at "$scale" 300 716)=555555 title screen, inside its bottom edge"
        "$(at "$scale" 39 26)=FFFFFF title picture"
    )
    x11_expect_pixels "$window" 10 "$work/$name.png" "${points[@]}"
    # "Zur Simulation" lies at (440, 670) in the panel, 139 x 29.
    local button
    button=$(at "$scale" $((16 + 440 + 69)) $((8 + 670 + 14)))
    xdotool mousemove --sync "${button%,*}" "${button#*,}" click 1
    x11_expect_pixels "$window" 10 "$work/$name.png" \
        "$(at "$scale" 21 300)=FFFFFF scene after \"Zur Simulation\""
    echo "$name: scale $scale, $state"
    stop
}

# Qt 6.4 paints nothing below scale 1, so a screen too small for the maximised window gets
# it full screen at scale 1 (see src/app/ScreenFit.h).
check large 1280x1024x24 1 _NET_WM_STATE_MAXIMIZED_VERT --
check small-laptop 1280x720x24 1 _NET_WM_STATE_FULLSCREEN --
check school-laptop 1366x768x24 1 _NET_WM_STATE_FULLSCREEN --
check projector 1920x1080x24 1.19 _NET_WM_STATE_MAXIMIZED_VERT -- --fill-screen
check projector-user-scale 1920x1080x24 1.2 _NET_WM_STATE_MAXIMIZED_VERT QT_SCALE_FACTOR=1.2 -- --fill-screen

# The window's class is the one the desktop entry names, and the window has an icon.
echo "--- window class and icon"
start 1280x1024x24 --
wm_class=$(grep '^StartupWMClass=' "$desktop_entry" | cut -d= -f2)
if [[ -z $wm_class ]] || ! xprop -id "$window" WM_CLASS | grep -q ", \"$wm_class\"\$"; then
    echo "window class $(xprop -id "$window" WM_CLASS), the desktop entry expects \"$wm_class\"" >&2
    exit 1
fi
# Waited on rather than read once, in case the property comes after the window is seen.
# xprop's whole answer is read before looking into it: with `xprop | grep -q`, grep leaves
# at the first match, xprop dies of SIGPIPE while still writing the larger icons, and
# pipefail turns that into a miss.
has_48px_icon() {
    local icons
    icons=$(xprop -id "$window" _NET_WM_ICON) && [[ $icons == *'Icon (48 x 48)'* ]]
}
if ! wait_until 30 has_48px_icon; then
    echo "the window has no 48 px icon after 30 s" >&2
    exit 1
fi
echo "class $wm_class, icon set"
x11_expect_pixels "$window" 10 "$work/with-system-fonts.png" "39,26=FFFFFF title picture"
x11_capture_settled "$window" "$work/with-system-fonts.png" 10
stop

# Without any of the system's fonts (but with its rendering settings), every pixel is
# the same.
echo "--- fonts"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir>$work/fontconfig-cache</cachedir>
</fontconfig>
CONF
if [[ -n $(FONTCONFIG_FILE=$work/fonts.conf fc-list) ]]; then
    echo "the fontconfig set-up without fonts still lists fonts" >&2
    exit 1
fi
start 1280x1024x24 FONTCONFIG_FILE="$work/fonts.conf" --
x11_expect_pixels "$window" 10 "$work/without-system-fonts.png" "39,26=FFFFFF title picture"
x11_capture_settled "$window" "$work/without-system-fonts.png" 10
stop
differing=$(compare -metric AE "$work/with-system-fonts.png" "$work/without-system-fonts.png" null: 2>&1 || true)
if [[ $differing != 0 ]]; then
    echo "$differing pixels differ without the system's fonts (see $work)" >&2
    exit 1
fi
echo "the title screen is the same without the system's fonts"
