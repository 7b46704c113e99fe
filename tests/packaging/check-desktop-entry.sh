#!/usr/bin/env bash
# Checks the desktop entry: the validator finds no error or warning, it starts the installed
# program with the files it is given, and it claims exactly the file types the MIME file declares.
set -euo pipefail
entry=$1
mime_xml=$2
fail() { echo "check-desktop-entry: $*" >&2; exit 1; }

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed: $report"
if grep -E '(error|warning):' <<<"$report"; then
  fail "desktop-file-validate complains about $entry"
fi

value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Name)" = "Tonplot" ] || fail "Name is '$(value Name)'"
[ "$(value Exec)" = "tonplot %F" ] || fail "Exec is '$(value Exec)'"
[ "$(value Icon)" = "$(basename "$entry" .desktop)" ] || fail "Icon is '$(value Icon)', not the entry's own name"
[ -n "$(value Comment)" ] || fail "no Comment"

claimed=$(value MimeType | tr ';' '\n' | sed '/^$/d' | sort)
declared=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime_xml" | sort)
[ -n "$declared" ] || fail "$mime_xml declares no type"
[ "$claimed" = "$declared" ] || fail "MimeType lists '$claimed' but $mime_xml declares '$declared'"
echo "check-desktop-entry: $entry is valid"
