#!/usr/bin/env bash
# Fails on an include that climbs the folder order of src/ (lowest first), on an include between
# peers, on a cycle of folders, on a Qt header in the core, and on a source file that its folder's
# CMakeLists.txt does not build:
#   core/files, core/response, (core/diagram, core/rangecalc, core/convert), core/interaction,
#   core/report, draw, ui/widgets, ui/windows,
#   (programs/tonplot, programs/tonplot-render, programs/tonplot-convert)
# Folders in parentheses are peers and include none of each other.
# Usage: check-includes.sh SRC-DIR
set -euo pipefail
src=${1:?usage: check-includes.sh SRC-DIR}
cd "$src"

declare -A rank=([core/files]=0 [core/response]=1 [core/diagram]=2 [core/rangecalc]=2 [core/convert]=2
  [core/interaction]=3 [core/report]=4 [draw]=5 [ui/widgets]=6 [ui/windows]=7
  [programs/tonplot]=8 [programs/tonplot-render]=8 [programs/tonplot-convert]=8)

mapfile -t files < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

for f in "${files[@]}"; do
  folder=${f%/*}
  [ "$folder" != "$f" ] && [ -n "${rank[$folder]+set}" ] || fail "$f: folder ${folder}/ has no place in the include order"
done

# Every source file is built by its own folder's CMakeLists.txt.
for f in "${files[@]}"; do
  case "$f" in *.cpp) ;; *) continue ;; esac
  list=${f%/*}/CMakeLists.txt
  if [ ! -f "$list" ] || ! grep -Eq "(^|[[:space:](])${f##*/}([[:space:])]|$)" "$list"; then
    fail "$f: not built by $list"
  fi
done

# "from-folder to-folder" for every include between two folders, checked as it is read.
folder_edges=()
for f in "${files[@]}"; do
  own=${f%/*}
  if [ "${own%%/*}" = core ] && grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$f"; then
    fail "$f: a core file includes a Qt header"
  fi
  while read -r to; do
    [ -n "$to" ] || continue
    target=${to%/*}
    if [ "$target" = "$to" ] || [ -z "${rank[$target]+set}" ]; then
      fail "$f: include \"$to\" names no folder of src/"
      continue
    fi
    [ "$own" = "$target" ] && continue
    [ -n "${rank[$own]+set}" ] || continue
    folder_edges+=("$own $target")
    if [ "${rank[$target]}" -ge "${rank[$own]}" ]; then
      fail "$f: include \"$to\" climbs from $own/ to $target/"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
done

# A cycle of folders, found by a topological sort of the folder graph.
if [ "${#folder_edges[@]}" -gt 0 ]; then
  if ! cycle=$(printf '%s\n' "${folder_edges[@]}" | sort -u | tsort 2>&1 >/dev/null) || [ -n "$cycle" ]; then
    fail "the folders include each other in a cycle: $(grep -v 'input contains a loop' <<<"$cycle" | sed 's/^tsort: //' | tr '\n' ' ')"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures fault(s) in the folder order" >&2
  exit 1
fi
echo "includes follow the folder order (${#files[@]} files)"
