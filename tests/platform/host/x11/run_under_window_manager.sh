#!/usr/bin/env bash
# Runs a command on a fresh virtual X display (Xvfb, 1920 x 1080) under a window manager
# (openbox), then stops both. The display number is the first free one.
#   usage: run_under_window_manager.sh <command> [arguments...]
# Exit code 77: a tool is missing; otherwise the command's exit code.
set -uo pipefail

for tool in Xvfb openbox xdotool xprop wmctrl; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
server=0
manager=0
stop() {
    ((manager)) && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    ((server)) && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 1 100); do # up to 10 s for the server
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 1 100); do # up to 10 s until it answers
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
done

# The configuration it ships (its mouse bindings), never a user's, and no dialog about one it
# cannot read.
openbox --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 1 100); do # up to 10 s until it manages the screen
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "openbox did not start:"; cat "$work/openbox.log"; exit 1; }

"$@"
