#!/usr/bin/env bash
# The user's worked example in the real window, in a given locale: starts the calculator on a
# virtual X display, types length 50 and deflection 13, releases Enter in the deflection field
# and reads the angle field back (select all, copy, read the clipboard). A second example,
# length 100, shows that the typing reached the fields (the stored texts already hold 50 and 13).
#   usage: calculator_typing.sh <Tamblorin> <output folder> <locale> <angle 50/13> <angle 100/13>
#          [program arguments...]
# Exit code 77: a tool or, outside CI, the locale is missing; in CI (CI set) a missing locale
# fails the test.
set -uo pipefail

program=$1
out=$2
locale=$3
expected=$4
expected_long=$5
shift 5

source "$(dirname "$0")/real_window.sh"
require_tools xclip

normalised=$(tr '[:upper:]' '[:lower:]' <<<"$locale" | sed 's/utf-8/utf8/')
if ! locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qx "$normalised"; then
    message="the locale $locale is not installed (tools/setup.sh generates it when run as root)"
    if [[ -n "${CI:-}" ]]; then
        echo "FAILED: $message"
        exit 1
    fi
    echo "skipped: $message"
    exit 77
fi

run_on_virtual_display "$program" "$out" "$locale" "$expected" "$expected_long" "$@"

rm -f "$out"/*.log
start_program "$out" env LC_ALL="$locale" "$program" "$@"
locate
id=$(xdotool search --name "$title" | head -n 1)
xdotool windowfocus --sync "$id"

# The text of the focused field, copied out as a user would.
copy_field() {
    xclip -selection clipboard -i </dev/null
    xdotool key ctrl+a ctrl+c
    local text=""
    for _ in $(seq 1 50); do # up to 5 s for the program to hand over the clipboard
        text=$(xclip -selection clipboard -o 2>/dev/null) && [[ -n "$text" ]] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

# Types into the first two fields from the first one (which has the focus at the start),
# releases Enter in the second and returns to the first after reading the third.
example() {
    local length=$1 deflection=$2 want=$3
    xdotool key ctrl+a
    xdotool type "$length"
    xdotool key Tab ctrl+a
    xdotool type "$deflection"
    xdotool key Return Tab
    local angle
    angle=$(copy_field)
    echo "length $length, deflection $deflection: angle '$angle'"
    [[ "$angle" == *"$want"* ]] || fail "the angle field shows '$angle', not '$want' (locale $locale)"
    xdotool key shift+Tab shift+Tab
}

example 50 13 "$expected"
example 100 13 "$expected_long"
stop_program
