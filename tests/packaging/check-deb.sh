#!/usr/bin/env bash
# Builds the Debian package from a release build, unpacks it into a scratch root with dpkg -x and
# draws a real measurement with the unpacked renderer against the system's Qt.
# Usage: tests/packaging/check-deb.sh [build folder, default build/package]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/package}")
fail() { echo "check-deb: $*" >&2; exit 1; }

# cpack finds the executables with file and their libraries with dpkg-shlibdeps; lintian judges
# the result. Said before the long build rather than after it.
declare -A tool_package=([file]=file [dpkg-shlibdeps]=dpkg-dev [lintian]=lintian)
for tool in file dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (Debian package ${tool_package[$tool]}; scripts/setup-deps --all installs it)"
done

# The hardening Debian builds its packages with; it changes no computed result.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTONPLOT_BUILD_TESTS=OFF -DTONPLOT_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security" \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now" >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target tonplot tonplot-render tonplot-convert compressed_docs
rm -rf "$build/deb"
(cd "$build" && cpack -G DEB -B "$build/deb" >/dev/null) || fail "cpack failed"
debs=("$build"/deb/tonplot_*.deb)
{ [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]; } || fail "expected one package in $build/deb"
deb=${debs[0]}

# Lintian, pedantic: no error or warning, and no other remark than those the README's package
# section lists with their reasons.
kept_tags='possible-documentation-but-no-doc-base-registration'
remarks=$(lintian --allow-root --display-info --pedantic --tag-display-limit 0 "$deb" 2>&1) \
  || fail "lintian failed or found errors: $remarks"
unexpected=$(grep -E '^[EWIPX]: ' <<<"$remarks" | grep -vE "^[IP]: [^ ]+: ($kept_tags)( |$)" || true)
[ -z "$unexpected" ] || fail "lintian remarks on $(basename "$deb"): $unexpected"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "tonplot" ] || fail "Package is '$(field Package)'"
[ "$(field Maintainer)" = "Tonplot developers <tonplot@example.org>" ] || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
# dpkg-shlibdeps names the linked libraries (Qt, and libacl1 and libattr1, which keep a saved
# file's access control list and attributes); the fonts are listed by hand.
for package in libqt6core6 libqt6gui6 libqt6widgets6 libacl1 libattr1 fonts-dejavu-core fonts-dejavu-extra; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
id=org.example.tonplot
for file in usr/bin/tonplot usr/bin/tonplot-render usr/bin/tonplot-convert usr/share/doc/tonplot/manual.html \
            usr/share/doc/tonplot/docs/manual-main.png usr/share/doc/tonplot/docs/manual-settings.png \
            usr/share/doc/tonplot/docs/manual-diagram-settings.png \
            usr/share/doc/tonplot/copyright usr/share/doc/tonplot/changelog.gz \
            usr/share/man/man1/tonplot.1.gz usr/share/man/man1/tonplot-render.1.gz usr/share/man/man1/tonplot-convert.1.gz \
            usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/mime/packages/tonplot-mime.xml usr/share/bash-completion/completions/tonplot-render \
            usr/share/bash-completion/completions/tonplot-convert \
            usr/share/icons/hicolor/48x48/apps/$id.png usr/share/icons/hicolor/scalable/apps/$id.svg; do
  [ -s "$scratch/root/$file" ] || fail "the package lacks /$file"
done
for program in tonplot tonplot-render tonplot-convert; do
  missing=$(ldd "$scratch/root/usr/bin/$program" | grep 'not found' || true)
  [ -z "$missing" ] || fail "$program needs libraries the system lacks: $missing"
done

picture="$scratch/F144OB.png"
"$scratch/root/usr/bin/tonplot-render" --load "f1=$root/tests/data/real/F144OB.frd" -o "$picture" \
  || fail "the unpacked tonplot-render failed"
dimensions=$("$root/tests/packaging/png-size" "$picture") || fail "no PNG was drawn"
# The unpacked converter turns a REW export into a file the reader loads whole.
"$scratch/root/usr/bin/tonplot-convert" -o "$scratch/rew.frd" "$root/tests/data/convert/rew_star_header.txt" \
  || fail "the unpacked tonplot-convert failed"
"$scratch/root/usr/bin/tonplot-convert" --check "$scratch/rew.frd" | grep -q ': loads whole (4 points)$' \
  || fail "the converted file does not load whole"
[ "$dimensions" = "629 301" ] || fail "the picture is $dimensions, not the diagram's 629 x 301"
# Opened from the desktop with a file (Exec=tonplot %F), the program loads it, which records it
# in the recent-file list of its working directory.
mkdir "$scratch/home"
cp "$root/tests/data/real/F144OB.frd" "$scratch/home/"
(cd "$scratch/home" && exec env QT_QPA_PLATFORM=offscreen "$scratch/root/usr/bin/tonplot" F144OB.frd \
  >"$scratch/tonplot.log" 2>&1) &
program=$!
for _ in $(seq 100); do
  grep -qF "$scratch/home/F144OB.frd" "$scratch/home/Kurvex.ini" 2>/dev/null && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.2
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
grep -qF "$scratch/home/F144OB.frd" "$scratch/home/Kurvex.ini" 2>/dev/null \
  || fail "tonplot F144OB.frd did not load the file: $(cat "$scratch/tonplot.log")"
echo "check-deb: $(basename "$deb") installs, draws and opens a file; Depends: $depends"
