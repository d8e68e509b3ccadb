# Shared by the smoke tests that follow the real program's window by its X id (sourced). The
# calling script sets `window` (the id), `check` (the screenshot checker) and `out` (the output
# folder, where the program writes program.log).
#   require <tool>...         exits 77 (skipped) unless every tool is installed
#   fail <message>            shows the message and the program's output, and exits 1
#   until_true <command>...   runs the command until it succeeds: up to 10 s, or $patience
#                             tenths of a second; whether it did
#   geometry                  the window's client area on the screen: "x y width height"
#   at_geometry <x y w h>     whether the client area is there
#   maximised                 whether the window manager has it maximised on both axes
#   shoot <file>              screenshots into $out/<file> until the checker finds the calculator
#                             laid out in the client area (up to 5 s); fails otherwise

require() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

fail() {
    echo "FAILED: $*"
    echo "--- program output:"
    cat "$out/program.log" 2>/dev/null
    exit 1
}

patience=100
until_true() {
    for _ in $(seq 1 "$patience"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

geometry() {
    xwininfo -id "$window" 2>/dev/null |
        awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
             /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
at_geometry() { [[ $(geometry) == "$1" ]]; }

maximised() {
    local state
    state=$(xprop -id "$window" _NET_WM_STATE 2>/dev/null)
    [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]]
}

shoot() {
    local name=$1 x y w h
    read -r x y w h <<<"$(geometry)"
    for _ in $(seq 1 25); do
        import -window root "$out/$name" 2>>"$out/import.log"
        "$check" "$out/$name" "$x" "$y" "$w" "$h" >"$out/check.log" 2>&1 && return 0
        sleep 0.2
    done
    cat "$out/check.log"
    fail "the screenshot does not show the calculator laid out at $x $y $w $h (see $out/$name)"
}
