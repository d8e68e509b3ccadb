#!/usr/bin/env bash
# The smoke test of the real window: starts the calculator on a virtual X display (Xvfb),
# waits for its window, takes a screenshot of the screen and checks what it shows and that the
# window carries the application's icon; then resizes
# the window to about 1.5 times its size, as a user's border drag does, and checks that the
# drawing, fields, labels and buttons followed; then asks the program to stop (SIGTERM) and
# expects it to end cleanly with exit code 0.
#   usage: calculator_screenshot.sh <Tamblorin> <screenshot_check> <output folder>
# The screenshot and the logs stay in the output folder. Exit code 77: a tool is missing.
set -uo pipefail

program=$1
check=$2
out=$3

source "$(dirname "$0")/real_window.sh"
require_tools xprop
run_on_virtual_display "$@"

rm -f "$out"/*.png "$out"/*.log
start_program "$out" "$program"

# Screenshots until one shows the calculator as it should be (up to 5 s).
shoot() {
    local name=$1 passed=0
    for _ in $(seq 1 25); do
        import -window root "$out/$name" 2>>"$out/import.log"
        if "$check" "$out/$name" "$x" "$y" "$w" "$h" >"$out/check.log" 2>&1; then
            passed=1
            break
        fi
        sleep 0.2
    done
    cat "$out/check.log"
    [[ $passed == 1 ]] || fail "the screenshot does not show the calculator (see $out/$name)"
}

locate
shoot screen.png
start_width=$w
id=$(xdotool search --name "$title" | head -n 1)

# The window carries the application's icon, 32 x 32, for the window manager and the taskbar.
xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (32 x 32)' ||
    fail "the window has no 32 x 32 icon (_NET_WM_ICON)"
echo "the window carries a 32 x 32 icon"

# The user drags the border to about 1.5 times the size; the window settles after the burst.
xdotool windowsize "$id" $((w * 3 / 2)) $((h * 3 / 2))
for _ in $(seq 1 50); do # up to 5 s for the new size to be taken
    sleep 0.1
    locate >/dev/null
    ((w > start_width * 5 / 4)) && break
done
locate
((w > start_width * 5 / 4)) || fail "the window did not take the dragged size"
sleep 0.5 # the drag ends when the burst has settled; then the controls are rescaled
shoot resized.png

stop_program
