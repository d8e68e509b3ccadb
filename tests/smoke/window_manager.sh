#!/usr/bin/env bash
# The real program under a window manager: on a virtual X display of its own (Xvfb) with the
# window manager given, the window is maximised and restored ten times by the window manager's
# own command (wmctrl) and ten times by a double click on its title bar. Each maximise must
# give the window the window manager's maximised geometry and each restore its normal one,
# each in one size change (no flickering back), laid out (checked on screenshots). Last the
# display goes away under the program, which must end with a line and status 1.
#   usage: window_manager.sh <Tamblorin> <screenshot_check> <openbox|fluxbox> <output folder>
#          [<screen width>x<height>, 1280x800 when not given]
# The screenshots and logs stay in the output folder. Exit code 77: a tool is missing.
set -uo pipefail

program=$1
check=$2
manager=$3
out=$4
screen=${5:-1280x800}
screen_width=${screen%x*}
screen_height=${screen#*x}

source "$(dirname "$0")/managed_window.sh"
require Xvfb "$manager" wmctrl xdotool xwininfo xprop xev stdbuf import

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
work=$(mktemp -d)
server=0 wm=0 pid=0 watcher=0
stop() {
    for p in $watcher $pid $wm $server; do
        ((p)) && kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
    done
    rm -rf "$work"
}
trap stop EXIT

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$out/xvfb.log" &
server=$!
until_true test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
until_true xprop -root >/dev/null 2>&1 || fail "the display does not answer"

if [[ $manager == fluxbox ]]; then
    # Its own configuration: a double click on the title bar maximises (by default it shades).
    mkdir -p "$work/fluxbox"
    printf 'OnTitlebar Double Mouse1 :Maximize\nOnTitlebar Mouse1 :StartMoving\n' >"$work/fluxbox/keys"
    # No background: its default style's asks for a wallpaper setter, and a dialog says there is none.
    echo 'background: none' >"$work/fluxbox/overlay"
    printf 'session.configVersion: 13\nsession.keyFile: %s\nsession.styleOverlay: %s\nsession.screen0.toolbar.visible: false\n' \
        "$work/fluxbox/keys" "$work/fluxbox/overlay" >"$work/fluxbox/init"
    fluxbox -rc "$work/fluxbox/init" >"$out/wm.log" 2>&1 &
else
    # The configuration it ships (its mouse bindings), never a user's, and no dialog about
    # one it cannot read.
    openbox --config-file /etc/xdg/openbox/rc.xml >"$out/wm.log" 2>&1 &
fi
wm=$!
patience=300 # a loaded machine starts a window manager slowly
until_true wmctrl -m >/dev/null 2>&1 || fail "$manager did not start"
patience=100

"$program" >"$out/program.log" 2>&1 &
pid=$!
title='Quintemar-Rechner V.1.0'
window=""
find_window() { window=$(xdotool search --name "$title" 2>/dev/null | head -n 1) && [[ -n $window ]]; }
until_true find_window || fail "no window titled '$title' appeared"

is_mapped() { xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; }
until_true is_mapped || fail "the window was not mapped"
sleep 0.5 # the window manager places and frames it
normal=$(geometry)
echo "normal: $normal"

# Every size the client area takes, in order.
stdbuf -oL xev -id "$window" -event structure >"$work/sizes.log" 2>&1 &
watcher=$!
sleep 0.5 # xev prints nothing until the first event: give it the time to select them
sizes_since() { tail -n +"$1" "$work/sizes.log" | grep -o 'width [0-9]*, height [0-9]*' | uniq; }
mark() { wc -l <"$work/sizes.log"; }

title_bar_double_click() {
    local x y w h
    read -r x y w h <<<"$(geometry)"
    xdotool mousemove $((x + w / 2)) $((y - 8)) click --repeat 2 --delay 60 1
}
wmctrl_toggle() { wmctrl -i -r "$window" -b "$1",maximized_vert,maximized_horz; }

# The size changes a maximise or a restore may take: one, but fluxbox carries out wmctrl's
# request one axis after the other, for every client alike (an xmessage's window too).
allowed_sizes() {
    [[ $manager == fluxbox && $1 == wmctrl_toggle ]] && echo 2 || echo 1
}

maximum=""
# One step: the action, then the window must reach the state and the geometry, and keep them.
step() {
    local what=$1 want=$2 action=$3 argument=$4 start now target changes before
    read -r _ _ w h <<<"$(geometry)"
    before="width $w, height $h"
    start=$(mark)
    $action $argument
    if [[ $want == max ]]; then
        until_true maximised || fail "$what: the window was not maximised"
        until_true bash -c "[[ \$(xwininfo -id $window | awk '/Width:/{print \$2}') == $screen_width ]]" ||
            fail "$what: the maximised window does not span the screen ($(geometry))"
    else
        until_true bash -c "! xprop -id $window _NET_WM_STATE | grep -q MAXIMIZED" ||
            fail "$what: the window stayed maximised"
        until_true bash -c "[[ \"\$(xwininfo -id $window | awk '/Absolute upper-left X/{x=\$4} /Absolute upper-left Y/{y=\$4} /Width:/{w=\$2} /Height:/{h=\$2} END{print x, y, w, h}')\" == '$normal' ]]" ||
            fail "$what: restored to $(geometry), not to $normal"
    fi
    sleep 0.4 # what would come back would come now
    now=$(geometry)
    if [[ $want == max ]]; then
        [[ -z $maximum ]] && maximum=$now
        [[ $now == "$maximum" ]] || fail "$what: maximised to $now, before to $maximum"
        maximised || fail "$what: the window did not stay maximised"
    else
        [[ $now == "$normal" ]] || fail "$what: the window did not stay at $normal ($now)"
    fi
    read -r _ _ w h <<<"$now"
    target="width $w, height $h"
    # No size after the target is reached: the window never flips back.
    changes=$(sizes_since "$start" | sed "1{/^$before\$/d}") # the first may repeat the size before
    [[ $(tail -n 1 <<<"$changes") == "$target" && $(grep -c "^$target\$" <<<"$changes") == 1 ]] ||
        fail "$what: the size went back and forth: $(tr '\n' ';' <<<"$changes")"
    (($(wc -l <<<"$changes") <= $(allowed_sizes "$action"))) ||
        fail "$what: the size changed in more steps than $manager takes: $(tr '\n' ';' <<<"$changes")"
}

for round in $(seq 1 10); do
    step "wmctrl maximise $round" max wmctrl_toggle add
    [[ $round == 1 ]] && shoot maximised.png
    step "wmctrl restore $round" normal wmctrl_toggle remove
done
shoot restored.png
for round in $(seq 1 10); do
    step "double click maximise $round" max title_bar_double_click ""
    step "double click restore $round" normal title_bar_double_click ""
done
shoot restored-after-clicks.png
echo "ok   maximised and restored 20 times under $manager: $maximum / $normal"

# A border resize as a keyboard resize does it, then a maximise and a restore: back to the
# resized window.
resized="$((screen_width * 55 / 100)) $((screen_height / 2))"
xdotool windowsize "$window" $resized
until_true bash -c "xwininfo -id $window | grep -q 'Width: ${resized% *}'" ||
    fail "the window was not resized"
sleep 0.5 # the resize settles into one drag
normal=$(geometry)
[[ $normal == *" $resized" ]] || fail "the resized window went back to $normal"
step "maximise after a resize" max wmctrl_toggle add
step "restore after a resize" normal wmctrl_toggle remove
# Ten quick toggles end where they began.
for _ in $(seq 1 10); do
    wmctrl_toggle toggle
done
sleep 0.5
until_true bash -c "! xprop -id $window _NET_WM_STATE | grep -q MAXIMIZED" ||
    fail "ten quick toggles left the window maximised"
until_true bash -c "[[ \"\$(xwininfo -id $window | awk '/Absolute upper-left X/{x=\$4} /Absolute upper-left Y/{y=\$4} /Width:/{w=\$2} /Height:/{h=\$2} END{print x, y, w, h}')\" == '$normal' ]]" ||
    fail "ten quick toggles left the window at $(geometry), not at $normal"
shoot resized.png
echo "ok   a resized window maximised and restored, and ten quick toggles: $normal"

# The display goes away under the program.
kill "$watcher" 2>/dev/null
wait "$watcher" 2>/dev/null
watcher=0
kill "$server"
wait "$server" 2>/dev/null
server=0
status=0
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
wait "$pid"
status=$?
pid=0
[[ $status == 1 ]] || fail "the program ended with status $status when the display went away"
grep -q "the display went away" "$out/program.log" ||
    fail "the program did not say that the display went away"
echo "ok   the display went away: status 1, $(grep 'display went away' "$out/program.log")"
