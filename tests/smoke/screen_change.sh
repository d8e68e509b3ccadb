#!/usr/bin/env bash
# The real program while the screen changes under it, on an X server of its own whose screen
# can change its mode (Xorg with its dummy video driver; xrandr drives it), under a window
# manager (openbox) or bare:
# - a window dragged to 1100 x 520 on a 1936 x 1096 screen is maximised, the screen changes
#   to 1296 x 816 (and later to 640 x 480, 1024 x 768, 3840 x 2160 and back): the maximised
#   window spans each screen exactly, and restored it lies on the screen in the proportion it
#   had on the first (bare, where nothing maximises, the normal window keeps its proportion);
# - started while the display has no active output, the window is laid out as it should be
#   once the output comes on (1920 x 1080), and maximises to that screen.
# Every step is checked on a screenshot (the fields, buttons and labels where they belong).
#   usage: screen_change.sh <Tamblorin> <screenshot_check> <openbox|bare> <output folder>
# The screenshots and logs stay in the output folder. Exit code 77: a tool is missing.
set -uo pipefail

program=$1
check=$2
manager=$3
out=$4

source "$(dirname "$0")/managed_window.sh"
require Xorg xrandr xdotool xwininfo xprop import
[[ $manager == bare ]] || require "$manager" wmctrl

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
work=$(mktemp -d)
server=0 wm=0 pid=0
stop_program() {
    ((pid)) && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    pid=0
}
stop() {
    stop_program
    for p in $wm $server; do
        ((p)) && kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
    done
    rm -rf "$work"
}
trap stop EXIT

# An X server with one output whose mode xrandr can set, on a free display number.
cat >"$work/xorg.conf" <<'EOF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "card"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "card"
    Monitor "monitor"
    DefaultDepth 24
EndSection
EOF
mkdir -p "$work/conf.d"
Xorg -config "$work/xorg.conf" -configdir "$work/conf.d" -logfile "$out/xorg.log" -noreset \
    -nolisten tcp -novtswitch -sharevts -displayfd 3 3>"$work/display" >"$out/xorg.out" 2>&1 &
server=$!
if ! until_true test -s "$work/display"; then
    if grep -q 'Failed to load module "dummy"' "$out/xorg.log" 2>/dev/null; then
        echo "skipped: Xorg's dummy video driver is not installed"
        exit 77
    fi
    cat "$out/xorg.out"
    fail "Xorg did not start"
fi
export DISPLAY=":$(head -n 1 "$work/display")"
until_true xprop -root >/dev/null 2>&1 || fail "the display does not answer"
output=$(xrandr | awk '/ connected/{print $1; exit}')
[[ -n $output ]] || fail "the display has no output"

screen_size() { xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'; }
screen_is() { [[ $(screen_size) == "$1" ]]; }
# Switches the output to a mode of this size (made on first use), and waits for the screen.
declare -A made
screen() {
    local w=$1 h=$2 name="t${1}x${2}"
    if [[ -z ${made[$name]:-} ]]; then
        # A plain timing with some blanking: the dummy output takes any.
        local ht=$((w + 160)) vt=$((h + 30))
        xrandr --newmode "$name" "$(awk -v a=$ht -v b=$vt 'BEGIN{printf "%.2f", a*b*60/1e6}')" \
            "$w" $((w + 48)) $((w + 80)) $ht "$h" $((h + 3)) $((h + 8)) $vt ||
            fail "xrandr refused a mode of $w x $h"
        xrandr --addmode "$output" "$name" || fail "xrandr refused a mode of $w x $h"
        made[$name]=1
    fi
    xrandr --output "$output" --mode "$name" || fail "xrandr did not set $w x $h"
    until_true screen_is "$w $h" || fail "the screen did not become $w x $h"
    sw=$w sh=$h
}
sw=0 sh=0

if [[ $manager != bare ]]; then
    # An empty configuration: openbox's defaults, without its dialog about a missing one.
    echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$work/openbox.xml"
    openbox --config-file "$work/openbox.xml" >"$out/wm.log" 2>&1 &
    wm=$!
    patience=300 # a loaded machine starts a window manager slowly
    until_true wmctrl -m >/dev/null 2>&1 || fail "$manager did not start"
    patience=100
fi

title='Quintemar-Rechner V.1.0'
window=""
find_window() { window=$(xdotool search --name "$title" 2>/dev/null | head -n 1) && [[ -n $window ]]; }
start() {
    "$program" >>"$out/program.log" 2>&1 &
    pid=$!
    until_true find_window || fail "no window titled '$title' appeared"
    until_true is_mapped || fail "the window was not mapped"
    settled_geometry >/dev/null # placed, and the host's echo of its showing is over
}
is_mapped() { xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; }
# The geometry once it kept still for half a second.
settled_geometry() {
    local before now
    before=$(geometry)
    for _ in $(seq 1 20); do
        sleep 0.5
        now=$(geometry)
        [[ $now == "$before" ]] && break
        before=$now
    done
    echo "$now"
}
# The window manager's frame around the client area: "left right top bottom".
frame() {
    local extents
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ,)
    [[ -n $extents ]] && echo "$extents" || echo "0 0 0 0"
}

maximise() {
    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
    until_true maximised || fail "the window was not maximised"
}
not_maximised() { ! xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED; }
restore() {
    wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
    until_true not_maximised || fail "the window stayed maximised"
}

# The maximised window covers the screen below its title bar, exactly.
expect_maximised() {
    local what=$1 want now
    read -r _ _ top _ <<<"$(frame)"
    want="0 $top $sw $((sh - top))"
    until_true at_geometry "$want"
    now=$(settled_geometry)
    [[ $now == "$want" ]] || fail "$what: maximised to $now on $sw x $sh, not to $want"
    maximised || fail "$what: the window did not stay maximised"
    echo "ok   $what: maximised to $now"
}

# The normal window lies on the screen, its frame too, in the proportion its frame had on the
# screen of `normal_screen` (`normal_frame`, "left top right bottom"): each edge within 2 % of
# the screen and a few pixels (rounding, and the window manager's frame, which does not scale).
normal_frame="" normal_screen=""
outer() { # the frame's edges: "left top right bottom"
    local x y w h left right top bottom
    read -r x y w h <<<"$1"
    read -r left right top bottom <<<"$(frame)"
    echo $((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))
}
expect_normal() {
    local what=$1 now edges name have was sw0 sh0 i bad=""
    now=$(settled_geometry)
    read -r -a edges <<<"$(outer "$now")"
    ((edges[0] >= 0 && edges[1] >= 0 && edges[2] <= sw && edges[3] <= sh)) ||
        fail "$what: the window's frame at ${edges[*]} is not on the $sw x $sh screen"
    read -r -a was <<<"$normal_frame"
    read -r sw0 sh0 <<<"$normal_screen"
    local -a names=(left top right bottom) sides=("$sw0 $sw" "$sh0 $sh" "$sw0 $sw" "$sh0 $sh")
    for i in 0 1 2 3; do
        read -r have want <<<"${sides[i]}"
        want=$((was[i] * want / have))
        have=${sides[i]#* }
        ((edges[i] - want <= have / 50 + 4 && want - edges[i] <= have / 50 + 4)) ||
            bad+=" ${names[i]} ${edges[i]} (not $want)"
    done
    [[ -z $bad ]] ||
        fail "$what: the frame ${edges[*]} on $sw x $sh is not in the proportion of $normal_frame on $normal_screen:$bad"
    echo "ok   $what: $now on $sw x $sh"
}

# A window the user dragged to 1100 x 520 on a 1936 x 1096 screen.
screen 1936 1096
start
xdotool windowsize "$window" 1100 520
width_is() { [[ $(geometry) == *" $1 "* ]]; }
until_true width_is 1100 || fail "the window was not resized"
normal=$(settled_geometry)
normal_frame=$(outer "$normal")
normal_screen="$sw $sh"
[[ $normal == *" 1100 520" ]] || fail "the resized window went to $normal"
shoot dragged.png
echo "ok   dragged to $normal on $normal_screen"

if [[ $manager == bare ]]; then
    # Nothing maximises without a window manager: the normal window follows each screen.
    for size in "1296 816" "1024 768" "3840 2160" "1936 1096"; do
        screen $size
        expect_normal "normal on $sw x $sh"
        shoot "normal-$sw.png"
    done
else
    # Maximised, the screen changes; restored on the new screen, and again on the first.
    maximise
    expect_maximised "maximised on $sw x $sh"
    shoot "maximised-$sw.png"
    for size in "1296 816" "1936 1096" "640 480" "1024 768" "3840 2160" "1936 1096"; do
        screen $size
        expect_maximised "maximised, then the screen became $sw x $sh"
        shoot "maximised-$sw.png"
        restore
        expect_normal "restored on $sw x $sh"
        # A window of a screen too small for the layout's own checks is checked by its bounds.
        ((sw >= 1024)) && shoot "restored-$sw.png"
        maximise
    done
    restore
    expect_normal "restored at the end"
fi
stop_program

# Started while the display has no active output; then the output comes on.
xrandr --output "$output" --off || fail "xrandr could not turn the output off"
start
sleep 1 # the program lays its window out for the screen it found
xrandr --output "$output" --mode 1920x1080 || fail "xrandr could not turn the output on"
sw=1920 sh=1080
read -r x y w h <<<"$(settled_geometry)"
read -r left right top bottom <<<"$(frame)"
((w >= 700 && h >= 290 && x - left >= 0 && y - top >= 0 && x + w + right <= sw && y + h + bottom <= sh)) ||
    fail "started without a screen, the window is at $x $y $w $h on the $sw x $sh screen"
shoot no-screen-at-start.png
echo "ok   started without a screen, then on $sw x $sh: $x $y $w $h"
if [[ $manager != bare ]]; then
    maximise
    expect_maximised "started without a screen, maximised"
    shoot no-screen-at-start-maximised.png
    restore
    settled_geometry >/dev/null # the user resizes the restored window
fi
xdotool windowsize "$window" 1000 420
until_true width_is 1000 || fail "the window was not resized"
now=$(settled_geometry)
[[ $now == *" 1000 420" ]] || fail "started without a screen, the resized window went to $now"
shoot no-screen-at-start-resized.png
echo "ok   started without a screen, resized to $now"
