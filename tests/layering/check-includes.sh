#!/usr/bin/env bash
# Fails on an include that climbs the folder order of src/ (lowest first):
#   files, response, (diagram, rangecalc, convert), interaction, settingswindow, qtdraw, widgets,
#   (render, app)
# The converter's rules need only files and response, and tonplot-render imports through them.
# Folders in parentheses are peers and include none of each other. A window file of a core
# folder (one its CMakeLists.txt adds to tonplot_ui, its header, or a header that includes Qt)
# may include qtdraw and widgets; a core file includes no window file, so tonplot_core stays
# free of Qt.
# Usage: check-includes.sh SRC-DIR
set -euo pipefail
src=${1:?usage: check-includes.sh SRC-DIR}
cd "$src"

declare -A rank=([files]=0 [response]=1 [diagram]=2 [rangecalc]=2 [convert]=2 [interaction]=3 [settingswindow]=4
  [qtdraw]=5 [widgets]=6 [render]=7 [app]=7)
core_top=4  # settingswindow: the highest folder that holds core files

mapfile -t files < <(find . -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)

# "file included-file" for every project include.
edges=$(for f in "${files[@]}"; do
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f" | sed "s|^|$f |"
done)

# Window files: the sources a folder's CMakeLists.txt adds to tonplot_ui or tonplot_qtdraw, their
# headers, and any other header that includes a Qt header.
declare -A window=()
for list in */CMakeLists.txt; do
  folder=${list%/*}
  while read -r name; do
    window[$folder/$name]=1
    window[$folder/${name%.cpp}.h]=1
  done < <(awk '/target_sources\(tonplot_(ui|qtdraw)/ { on = 1; next } on && /\)/ { on = 0 } on { print $1 }' "$list")
done
for f in "${files[@]}"; do
  if grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$f"; then window[$f]=1; fi
done

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}
for f in "${files[@]}"; do
  folder=${f%%/*}
  [ -n "${rank[$folder]+set}" ] || fail "$f: folder $folder/ has no place in the include order"
done
while read -r from to; do
  [ -n "$from" ] || continue
  own=${from%%/*}
  target=${to%%/*}
  [ -n "${rank[$own]+set}" ] || continue
  if [ "$to" = "${to#*/}" ] || [ -z "${rank[$target]+set}" ]; then
    fail "$from: include \"$to\" names no folder of src/"
    continue
  fi
  if [ "${rank[$own]}" -le "$core_top" ] && [ -z "${window[$from]:-}" ] && [ -n "${window[$to]:-}" ]; then
    fail "$from: a core file includes the window file $to"
    continue
  fi
  [ "$own" = "$target" ] && continue
  if [ "${rank[$target]}" -lt "${rank[$own]}" ]; then continue; fi
  if [ -n "${window[$from]:-}" ] && [ "${rank[$own]}" -le "$core_top" ] &&
    { [ "$target" = qtdraw ] || [ "$target" = widgets ]; }; then
    continue
  fi
  fail "$from: include \"$to\" climbs from $own/ to $target/"
done <<<"$edges"

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) out of order" >&2
  exit 1
fi
echo "includes follow the folder order (${#files[@]} files)"
