#!/usr/bin/env bash
# Installs a configured build into a scratch prefix and checks the tree a desktop system expects.
set -euo pipefail
build=$1
here=$(dirname "$0")
fail() { echo "check-install: $*" >&2; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install $build failed"

for program in tonplot tonplot-render; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
done
for file in share/doc/tonplot/manual.html share/applications/tonplot.desktop \
            share/mime/packages/tonplot-mime.xml share/icons/hicolor/scalable/apps/tonplot.svg; do
  [ -s "$prefix/$file" ] || fail "$file is missing or empty"
done

# The desktop entry must start a program of the installed tree.
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$prefix/share/applications/tonplot.desktop")
[ -x "$prefix/bin/$exec_program" ] || fail "the desktop entry starts '$exec_program', which is not in bin/"

# Each fixed-size icon must be a PNG of the size its folder names.
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tonplot.png"
  [ -s "$icon" ] || fail "icon ${size}x${size} is missing"
  dimensions=$("$here/png-size" "$icon") || fail "$icon is not a PNG"
  [ "$dimensions" = "$size $size" ] || fail "$icon is $dimensions, not ${size}x${size}"
done
echo "check-install: the tree under the prefix is complete"
