#!/usr/bin/env bash
# Installs the build into a temporary prefix, as `cmake --install` does for a user, and checks
# that the program, its icon and its desktop entry are where the desktop looks for them and that
# the entry is valid.
#   usage: install_check.sh <build folder>
# Exit code 77: desktop-file-validate is not installed.
set -uo pipefail

build=$1
if ! command -v desktop-file-validate >/dev/null; then
    echo "skipped: desktop-file-validate is not installed"
    exit 77
fi
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 ||
    { cat "$prefix/install.log"; fail "cmake --install failed"; }
program="$prefix/bin/Tamblorin"
icon="$prefix/share/icons/hicolor/32x32/apps/Tamblorin.png"
entry="$prefix/share/applications/Tamblorin.desktop"
[[ -x "$program" ]] || fail "no program at bin/Tamblorin"
[[ -f "$icon" ]] || fail "no icon at share/icons/hicolor/32x32/apps/Tamblorin.png"
[[ -f "$entry" ]] || fail "no desktop entry at share/applications/Tamblorin.desktop"
# A PNG image of 32 x 32 pixels: the size is in the header's first chunk.
[[ $(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "the icon is no PNG"
[[ $(od -An -j 16 -N 8 -tx1 "$icon" | tr -d ' \n') == 0000002000000020 ]] ||
    fail "the icon is not 32 x 32"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
for line in "Exec=Tamblorin" "Icon=Tamblorin" "StartupWMClass=Tamblorin" "Name=Tamblorin"; do
    grep -qx "$line" "$entry" || fail "the entry lacks $line"
done
echo "installed: bin/Tamblorin, its icon and a valid desktop entry"
