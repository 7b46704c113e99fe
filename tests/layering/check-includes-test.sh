#!/usr/bin/env bash
# The include check on small trees: it passes a tree that keeps the order and fails each kind of
# climb with a line that names it.
set -euo pipefail
check="$(dirname "$0")/check-includes.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree that keeps the order: a core header in each of two levels, a window file in a core
# folder that includes a widget, and a widget that includes the core.
make_tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src"/{response,diagram,rangecalc,widgets}
  printf '#pragma once\n' >"$work/src/response/slot.h"
  printf '#include "response/slot.h"\n' >"$work/src/diagram/scale.h"
  printf '#include "response/slot.h"\n' >"$work/src/rangecalc/field.h"
  printf '#include <QWidget>\n#include "response/slot.h"\n' >"$work/src/widgets/panel.h"
  printf '#include <QDialog>\n#include "widgets/panel.h"\n' >"$work/src/diagram/tsetup.h"
  printf '#include "diagram/tsetup.h"\n#include "widgets/panel.h"\n' >"$work/src/diagram/tsetup.cpp"
  printf 'target_sources(tonplot_core PRIVATE\n)\ntarget_sources(tonplot_ui PRIVATE\n  tsetup.cpp\n)\n' \
    >"$work/src/diagram/CMakeLists.txt"
}

failures=0
expect() {  # expect pass|fail PATTERN WHAT
  local want=$1 pattern=$2 what=$3 out status=0
  out=$("$check" "$work/src" 2>&1) || status=$?
  if [ "$want" = pass ] && [ "$status" -ne 0 ]; then
    echo "FAIL: $what: the check refused a sound tree: $out" >&2
    failures=$((failures + 1))
  elif [ "$want" = fail ] && { [ "$status" -eq 0 ] || ! grep -q -- "$pattern" <<<"$out"; }; then
    echo "FAIL: $what: expected a refusal naming '$pattern', got status $status: $out" >&2
    failures=$((failures + 1))
  fi
}

make_tree
expect pass "" "the sound tree"

make_tree
printf '#include "diagram/scale.h"\n' >>"$work/src/response/slot.h"
expect fail 'climbs from response/ to diagram/' "an upward include"

make_tree
printf '#include "rangecalc/field.h"\n' >>"$work/src/diagram/scale.h"
expect fail 'climbs from diagram/ to rangecalc/' "an include between peers"

make_tree
printf '#include "widgets/panel.h"\n' >>"$work/src/diagram/scale.h"
expect fail 'a core file includes the window file widgets/panel.h' "a core file including a widget"

make_tree
printf '#include "diagram/tsetup.h"\n' >"$work/src/diagram/curves.cpp"
expect fail 'a core file includes the window file diagram/tsetup.h' "a core file including its folder's window"

make_tree
mkdir -p "$work/src/extra"
printf '#pragma once\n' >"$work/src/extra/a.h"
expect fail 'folder extra/ has no place' "a folder outside the order"

[ "$failures" -eq 0 ] || exit 1
echo "the include check refuses every kind of climb"
