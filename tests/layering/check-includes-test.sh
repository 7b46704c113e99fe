#!/usr/bin/env bash
# The include check on small trees: it passes a tree that keeps the order and fails each kind of
# fault with a line that names it.
set -euo pipefail
check="$(dirname "$0")/check-includes.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree that keeps the order: a core header in each of two levels, a widget that includes the
# core, and a window that includes the widget.
make_tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src"/{core/response,core/diagram,core/rangecalc,ui/widgets,ui/windows}
  printf '#pragma once\n' >"$work/src/core/response/slot.h"
  printf '#include "core/response/slot.h"\n' >"$work/src/core/diagram/scale.h"
  printf '#include "core/diagram/scale.h"\n' >"$work/src/core/diagram/scale.cpp"
  printf 'target_sources(tonplot_core PRIVATE\n  scale.cpp\n)\n' >"$work/src/core/diagram/CMakeLists.txt"
  printf '#include "core/response/slot.h"\n' >"$work/src/core/rangecalc/field.h"
  printf '#include <QWidget>\n#include "core/response/slot.h"\n' >"$work/src/ui/widgets/panel.h"
  printf '#include <QDialog>\n#include "ui/widgets/panel.h"\n' >"$work/src/ui/windows/tsetup.h"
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
printf '#include "core/diagram/scale.h"\n' >>"$work/src/core/response/slot.h"
expect fail 'climbs from core/response/ to core/diagram/' "an upward include"

make_tree
printf '#include "core/rangecalc/field.h"\n' >>"$work/src/core/diagram/scale.h"
expect fail 'climbs from core/diagram/ to core/rangecalc/' "an include between peers"

make_tree
printf '#include "ui/widgets/panel.h"\n' >>"$work/src/core/diagram/scale.h"
expect fail 'climbs from core/diagram/ to ui/widgets/' "a core file including a widget"

make_tree
printf '#include "ui/windows/tsetup.h"\n' >>"$work/src/ui/widgets/panel.h"
expect fail 'climbs from ui/widgets/ to ui/windows/' "a widget including a window"

make_tree
printf '#include <QString>\n' >>"$work/src/core/diagram/scale.h"
expect fail 'a core file includes a Qt header' "Qt in the core"

make_tree
printf '#include "core/diagram/scale.h"\n' >>"$work/src/core/response/slot.h"
expect fail 'cycle' "two folders that include each other"

make_tree
printf 'int x;\n' >"$work/src/core/diagram/curves.cpp"
expect fail 'core/diagram/curves.cpp: not built by core/diagram/CMakeLists.txt' "a source no target builds"

make_tree
mkdir -p "$work/src/extra"
printf '#pragma once\n' >"$work/src/extra/a.h"
expect fail 'folder extra/ has no place' "a folder outside the order"

[ "$failures" -eq 0 ] || exit 1
echo "the include check refuses every kind of fault"
