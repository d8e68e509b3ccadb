#!/usr/bin/env bash
# The smoke test of the real window: starts the calculator on a virtual X display (Xvfb),
# waits for its window, takes a screenshot of the screen, checks what it shows, then asks the
# program to stop (SIGTERM) and expects it to end cleanly with exit code 0.
#   usage: calculator_screenshot.sh <Tamblorin> <screenshot_check> <output folder>
# The screenshot and the logs stay in the output folder. Exit code 77: a tool is missing.
set -uo pipefail

program=$1
check=$2
out=$3

for tool in xvfb-run xauth xwininfo import; do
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
rm -f "$out"/screen.png "$out"/*.log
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
for _ in $(seq 1 100); do # up to 10 s for the window to be mapped
    if info=$(xwininfo -name "$title" 2>/dev/null) && grep -q 'IsViewable' <<<"$info"; then
        break
    fi
    info=""
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[[ -n "$info" ]] || fail "no window titled '$title' appeared"
field() { awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }' <<<"$info"; }
x=$(field 'Absolute upper-left X')
y=$(field 'Absolute upper-left Y')
w=$(field 'Width')
h=$(field 'Height')
echo "window '$title' at $x, $y, $w x $h"

# The first frames: check until they show what they should, for up to 5 s.
passed=0
for _ in $(seq 1 25); do
    import -window root "$out/screen.png" 2>>"$out/import.log"
    if "$check" "$out/screen.png" "$x" "$y" "$w" "$h" >"$out/check.log" 2>&1; then
        passed=1
        break
    fi
    sleep 0.2
done
cat "$out/check.log"
[[ $passed == 1 ]] || fail "the screenshot does not show the calculator (see $out/screen.png)"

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
