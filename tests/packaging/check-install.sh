#!/usr/bin/env bash
# Installs a configured build into a scratch prefix and checks the tree a desktop system expects.
set -euo pipefail
build=$1
here=$(dirname "$0")
fail() { echo "check-install: $*" >&2; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install $build failed"

for program in tonplot tonplot-render tonplot-convert; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
done
id=org.example.tonplot
for file in share/doc/tonplot/manual.html share/doc/tonplot/copyright share/doc/tonplot/changelog.gz \
            share/doc/tonplot/docs/manual-main.png share/doc/tonplot/docs/manual-settings.png \
            share/doc/tonplot/docs/manual-diagram-settings.png \
            share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/mime/packages/tonplot-mime.xml share/icons/hicolor/scalable/apps/$id.svg \
            share/bash-completion/completions/tonplot-render share/bash-completion/completions/tonplot-convert; do
  [ -s "$prefix/$file" ] || fail "$file is missing or empty"
done
# The manual pages, compressed; man reads the installed copies as they are.
for program in tonplot tonplot-render tonplot-convert; do
  page="$prefix/share/man/man1/$program.1.gz"
  gzip -t "$page" 2>/dev/null || fail "share/man/man1/$program.1.gz is missing or not gzip"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" || fail "man cannot read $page"
done

# The desktop entry must start a program of the installed tree.
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$prefix/share/applications/$id.desktop")
[ -x "$prefix/bin/$exec_program" ] || fail "the desktop entry starts '$exec_program', which is not in bin/"

# Each fixed-size icon must be a PNG of the size its folder names.
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$icon" ] || fail "icon ${size}x${size} is missing"
  dimensions=$("$here/png-size" "$icon") || fail "$icon is not a PNG"
  [ "$dimensions" = "$size $size" ] || fail "$icon is $dimensions, not ${size}x${size}"
done
echo "check-install: the tree under the prefix is complete"
