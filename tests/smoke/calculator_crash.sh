#!/usr/bin/env bash
# A crash of the real program: the calculator runs on a virtual X display and is hit by SIGSEGV;
# it must end by that signal and leave a dump in its report folder. Started again, it turns the
# dump into a report with function names and source lines, says so in an error dialog (a
# screenshot of it stays in the output folder), and runs on once the dialog is closed.
#   usage: calculator_crash.sh <Tamblorin> <output folder>
# Exit code 77: a tool is missing.
set -uo pipefail

program=$1
out=$2

source "$(dirname "$0")/real_window.sh"
require_tools
run_on_virtual_display "$@"

rm -rf "$out"
export XDG_STATE_HOME="$out/state"
reports="$XDG_STATE_HOME/rudder-calculator/reports"

start_program "$out" "$program"
locate
kill -SEGV "$pid"
wait "$pid"
status=$?
[[ $status == $((128 + 11)) ]] || fail "the program ended with status $status, not by SIGSEGV"
ls "$reports"/dump-*.dump >/dev/null 2>&1 || fail "the crash left no dump in $reports"
echo "the program ended by SIGSEGV and left $(basename "$reports"/dump-*.dump)"

start_program "$out" "$program"
dialog=""
for _ in $(seq 1 100); do # up to 10 s for the dialog
    dialog=$(xdotool search --name '^Error$' 2>/dev/null | head -n 1)
    [[ -n "$dialog" ]] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before it told of the crash"
    sleep 0.1
done
[[ -n "$dialog" ]] || fail "no dialog told of the crash"
sleep 0.5 # let the dialog paint before the screenshot
import -window root "$out/dialog.png" 2>>"$out/import.log"

report=$(ls "$reports"/report-*-crash.txt 2>/dev/null | head -n 1)
[[ -n "$report" ]] || fail "no crash report in $reports"
ls "$reports"/dump-*.dump >/dev/null 2>&1 && fail "the dump was kept after its report was written"
expectations=("Signal: SIGSEGV" "Window: $title" "TApplication::Run()" "Display: Qt ")
# Source lines only where the build keeps line tables (not in a plain Release build).
readelf -S "$program" 2>/dev/null | grep -q '\.debug_line' && expectations+=("Tamblorin.cpp:")
for expected in "${expectations[@]}"; do
    grep -qF "$expected" "$report" || fail "the report lacks '$expected': $(cat "$report")"
done
echo "the next start wrote $(basename "$report")"

xdotool windowfocus --sync "$dialog" key Return 2>>"$out/xdotool.log"
locate
stop_program
