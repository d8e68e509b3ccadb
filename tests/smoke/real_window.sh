# Shared by the smoke tests of the real program (sourced): a fresh virtual display, the
# program started on it, and its window found by title.
#   require_tools <tool>...       exit 77 unless the display tools and these are installed
#   run_on_virtual_display "$@"   re-runs the calling script inside a display of 1920 x 1080
#   start_program <out> <program> [args...]   sets pid; output in <out>/program.log
#   locate            sets x, y, w, h of the window's client area (waits up to 10 s)
#   fail <message>    kills the program, shows its output and exits 1
#   stop_program      SIGTERM, then expects a clean end with exit code 0

require_tools() {
    for tool in xvfb-run xauth xwininfo import xdotool "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

title='Quintemar-Rechner V.1.0'
pid=""
log=/dev/null
info=""
x=0 y=0 w=0 h=0

run_on_virtual_display() {
    if [[ -z "${RUDDER_SMOKE_DISPLAY:-}" ]]; then
        export RUDDER_SMOKE_DISPLAY=1
        exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$0" "$@"
    fi
}

start_program() {
    local out=$1
    shift
    mkdir -p "$out"
    log="$out/program.log"
    "$@" >"$log" 2>&1 &
    pid=$!
}

fail() {
    echo "FAILED: $*"
    kill -KILL "$pid" 2>/dev/null
    echo "--- program output:"
    cat "$log"
    exit 1
}

field() { awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }' <<<"$info"; }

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

stop_program() {
    kill -TERM "$pid"
    for _ in $(seq 1 50); do # up to 5 s to end
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end after SIGTERM"
    wait "$pid"
    local status=$?
    [[ $status == 0 ]] || fail "the program ended with exit code $status after SIGTERM"
    echo "the program ended cleanly"
}
