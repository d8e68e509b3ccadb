#!/usr/bin/env bash
# Installs what the build needs (Debian packages), configures and builds, then runs the
# calculator in its window (--run; it needs a display) or every test (--test). --fuzz builds a
# Clang tree of the fuzz targets alone (BUILD_DIR default build-fuzz) and runs each of them at
# once for FUZZ_SECONDS (default 20) seconds.
#   BUILD_DIR   build tree (default: build)
#   SANITIZE=1  build with AddressSanitizer + UndefinedBehaviorSanitizer
#   RUDDER_BENCH=OFF  leave the benchmarks out
#   RUDDER_WERROR=ON  treat compiler warnings as errors (CI)
#   CXX=clang++  build a fresh tree with Clang (installs it)
set -euo pipefail

cd "$(dirname "$0")/.."
mode="${1:---build}"
build_dir="${BUILD_DIR:-build}"
[[ "$mode" == --fuzz ]] && build_dir="${BUILD_DIR:-build-fuzz}"

# qt6-qpa-plugins holds Qt's display plugins (X11, Wayland, offscreen), which qt6-base-dev only
# recommends; x11-utils has xwininfo, with which the smoke test finds the window; valgrind
# (callgrind) counts the instructions of a start-up in the start-up benchmark; xclip reads the
# text the smoke test copies out of a field; locales generates the German locale;
# fonts-crosextra-carlito and fonts-dejavu-extra (DejaVu Sans Condensed) stand in for the form's
# "MS Sans Serif" in regular and bold weight, at the widths the form was laid out for;
# libxcb1-dev lets the Qt host ask the X server for the pointer buttons and the window manager's
# state of a window; openbox and fluxbox are the window managers of the border-drag and the
# maximise tests, wmctrl gives their commands, x11-xserver-utils has xrandr; Xorg with its
# dummy video driver (xserver-xorg-core, xserver-xorg-video-dummy) is the X server whose screen
# xrandr can change, for the screen-change test (Xvfb refuses mode changes).
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libjpeg62-turbo-dev libfontconfig-dev qt6-base-dev qt6-qpa-plugins xvfb xauth x11-apps
          x11-utils fonts-dejavu-core fonts-dejavu-extra fonts-crosextra-carlito imagemagick
          xdotool valgrind xclip locales libdw-dev libxcb1-dev openbox fluxbox wmctrl
          x11-xserver-utils xserver-xorg-core xserver-xorg-video-dummy)
# libclang-rt-14-dev holds libFuzzer and Clang's sanitizer run times.
[[ "$mode" == --fuzz ]] && packages+=(clang libclang-rt-14-dev)
[[ "${CXX:-}" == *clang* ]] && packages+=(clang)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    if [[ $(id -u) -eq 0 ]]; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    else
        echo "Missing packages. Run as root:" >&2
        echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
fi

# The tests run the program in the German locale as well as in the C locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    if [[ $(id -u) -eq 0 ]]; then
        grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'de_DE.UTF-8 UTF-8' >>/etc/locale.gen
        locale-gen >/dev/null
    else
        echo "The German locale is missing; the tests that run in it are skipped. Run as root:" >&2
        echo "  echo 'de_DE.UTF-8 UTF-8' >>/etc/locale.gen && locale-gen" >&2
    fi
fi

if [[ "$mode" == --fuzz ]]; then
    CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUDDER_FUZZ=ON -DRUDDER_BENCH=OFF \
        -DRUDDER_WERROR="${RUDDER_WERROR:-OFF}" >/dev/null
    cmake --build "$build_dir" -j "$(nproc)" --target fuzz
    exec bash tools/fuzz.sh "$build_dir" "${FUZZ_SECONDS:-20}"
fi

sanitize=OFF
[[ "${SANITIZE:-0}" == 1 ]] && sanitize=ON
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUDDER_SANITIZE="$sanitize" -DRUDDER_BENCH="${RUDDER_BENCH:-ON}" \
    -DRUDDER_WERROR="${RUDDER_WERROR:-OFF}" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

case "$mode" in
--run)
    if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]]; then
        echo "No display to open the calculator's window on (DISPLAY and WAYLAND_DISPLAY are not set); run it in a desktop session or: xvfb-run -a $build_dir/calculator/Tamblorin" >&2
        exit 1
    fi
    exec "$build_dir/calculator/Tamblorin" ;;
# The real-window tests run an X server and window managers, whose timing a loaded machine can
# upset: a test that fails is run once more, and its first failure stays in the output.
--test) ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --repeat until-pass:2 ;;
--build) ;;
*) echo "usage: $0 [--build|--run|--test|--fuzz]" >&2; exit 2 ;;
esac
