#!/usr/bin/env bash
# Installs a configured build into a scratch prefix and checks the tree a desktop system expects.
set -euo pipefail
build=$1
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

# Each fixed-size icon must be a PNG of the size its folder names (width and height from the IHDR chunk).
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tonplot.png"
  [ -s "$icon" ] || fail "icon ${size}x${size} is missing"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$icon is not a PNG"
  read -r width height < <(od -An -j16 -N8 -tu1 "$icon" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is ${width}x${height}, not ${size}x${size}"
done
echo "check-install: the tree under the prefix is complete"
