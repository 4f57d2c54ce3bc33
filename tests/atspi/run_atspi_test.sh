#!/usr/bin/env bash
# Starts the program on a private X server and accessibility bus, as a screen-reader user
# meets it, and runs a script of this folder against it (by default read_result.py, which
# reads a result field after a jump). Usage: run_atspi_test.sh PROGRAM [SCRIPT]
set -u
program=$1
here=$(dirname "$(readlink -f "$0")")
script=$here/${2:-read_result.py}
lib=$(readlink -f "$here/../../scripts/lib")
exec "$lib/on-own-xvfb.sh" dbus-run-session -- bash -c '
    set -u
    source "$3"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    # The program joins the accessibility bus only if the bus is there when it starts.
    bus_up() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q "boolean true" &&
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | grep -q "unix:"
    }
    if ! wait_until 20 bus_up; then
        echo "the accessibility bus did not start" >&2
        kill $launcher 2>/dev/null
        exit 1
    fi
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
        "$1" >/dev/null 2>&1 &
    app=$!
    timeout 100 /usr/bin/python3 "$2"
    status=$?
    kill $app $launcher 2>/dev/null
    wait $app 2>/dev/null
    exit $status
' bash "$program" "$script" "$lib/x11-window.sh"
