#!/usr/bin/env bash
# The smoke test of the real window: starts the calculator on a virtual X display (Xvfb),
# waits for its window, takes a screenshot of the screen and checks what it shows; then resizes
# the window to about 1.5 times its size, as a user's border drag does, and checks that the
# drawing, fields, labels and buttons followed; then asks the program to stop (SIGTERM) and
# expects it to end cleanly with exit code 0.
#   usage: calculator_screenshot.sh <Tamblorin> <screenshot_check> <output folder>
# The screenshot and the logs stay in the output folder. Exit code 77: a tool is missing.
set -uo pipefail

program=$1
check=$2
out=$3

for tool in xvfb-run xauth xwininfo import xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

# Run again inside a fresh virtual display of 1920 x 1080.
if [[ -z "${RUDDER_SMOKE_DISPLAY:-}" ]]; then
    export RUDDER_SMOKE_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$0" "$@"
fi

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
"$program" >"$out/program.log" 2>&1 &
pid=$!

fail() {
    echo "FAILED: $*"
    kill -KILL "$pid" 2>/dev/null
    echo "--- program output:"
    cat "$out/program.log"
    exit 1
}

title='Quintemar-Rechner V.1.0'
info=""
x=0 y=0 w=0 h=0
field() { awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }' <<<"$info"; }
# The window's client area on the screen, once it is mapped (up to 10 s).
locate() {
    info=""
    for _ in $(seq 1 100); do
        if info=$(xwininfo -name "$title" 2>/dev/null) && grep -q 'IsViewable' <<<"$info"; then
            break
        fi
        info=""
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
        sleep 0.1
    done
    [[ -n "$info" ]] || fail "no window titled '$title' appeared"
    x=$(field 'Absolute upper-left X')
    y=$(field 'Absolute upper-left Y')
    w=$(field 'Width')
    h=$(field 'Height')
    echo "window '$title' at $x, $y, $w x $h"
}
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

# The user drags the border to about 1.5 times the size; the window settles after the burst.
id=$(xdotool search --name "$title" | head -n 1)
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

kill -TERM "$pid"
status=0
for _ in $(seq 1 50); do # up to 5 s to end
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after SIGTERM"
wait "$pid"
status=$?
[[ $status == 0 ]] || fail "the program ended with exit code $status after SIGTERM"
echo "the program ended cleanly"
