#!/usr/bin/env bash
# Runs a command on a private X server, as a user's desktop runs it: Xvfb with
# the openbox window manager, on a session bus with the accessibility bus, so
# that scroll bars, window activation and closing behave for real. Everything
# started here is stopped by its process id when the command ends; the
# command's exit status is passed on.
#   with_x_server.sh COMMAND [ARG ...]
set -u

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-x-XXXXXX")
pids=()
stop_all() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

wait_for_file() {  # path, seconds
    local tries=$(( $2 * 20 ))
    while [ ! -s "$1" ] && [ "$tries" -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
    [ -s "$1" ]
}

# The server picks a free display and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 "${QUORVANE_X_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
if ! wait_for_file "$work/display" 120; then
    echo "with_x_server: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(cat "$work/display")"

# A session bus of our own, and the accessibility bus on it, so that the
# program's accessibility bridge is active as on a desktop.
if command -v dbus-daemon >/dev/null; then
    dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 \
        4>"$work/bus" 5>"$work/bus.pid" >/dev/null 2>&1
    if wait_for_file "$work/bus.pid" 60; then
        pids+=("$(cat "$work/bus.pid")")
        export DBUS_SESSION_BUS_ADDRESS
        DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
        for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
            if [ -x "$launcher" ]; then
                "$launcher" --launch-immediately >/dev/null 2>&1 &
                pids+=($!)
                export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
                break
            fi
        done
    fi
fi

# The window manager tells when it is ready by running its start-up command.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
pids+=($!)
tries=2400
while [ ! -e "$work/wm-ready" ] && [ "$tries" -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
if [ ! -e "$work/wm-ready" ]; then
    echo "with_x_server: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

export QT_QPA_PLATFORM=xcb
"$@"
