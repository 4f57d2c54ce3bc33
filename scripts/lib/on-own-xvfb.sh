#!/usr/bin/env bash
# The one way the tests and scripts run a command on an X server of their own: starts the
# server (x11_start_server in x11-window.sh, beside this file), runs the command with
# DISPLAY pointing at it and Qt's xcb platform, ends the server afterwards and exits with
# the command's status. The screen is 1280x1024 at 24 bits unless VELQUOR_XVFB_SCREEN says
# otherwise (e.g. 2560x1600x24).
#
# usage: on-own-xvfb.sh COMMAND [ARGUMENT ...]
set -uo pipefail

# shellcheck source=SCRIPTDIR/x11-window.sh
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/x11-window.sh"

log=$(mktemp)
trap 'x11_stop_server; rm -f "$log"' EXIT
x11_start_server "${VELQUOR_XVFB_SCREEN:-1280x1024x24}" "$log" || exit 1
QT_QPA_PLATFORM=xcb "$@"
