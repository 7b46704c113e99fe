#!/usr/bin/env bash
# Checks the MIME file: well-formed XML that update-mime-database compiles without complaint into
# case-insensitive globs mapping *.frd and *.zma to their types.
set -euo pipefail
mime_xml=$1
fail() { echo "check-mime: $*" >&2; exit 1; }

xmllint --noout "$mime_xml" || fail "$mime_xml is not well-formed XML"
# Debian ships no schema of the format; update-mime-database skips elements it does not know, so a
# misspelt one would vanish silently: every element must be one the format defines.
known='mime-info mime-type comment acronym expanded-acronym sub-class-of generic-icon icon glob alias
       magic match root-XML treemagic treematch'
condition=$(for name in $known; do printf 'local-name()="%s" or ' "$name"; done)
unknown=$(xmllint --xpath "count(//*[not(${condition% or })])" "$mime_xml")
[ "$unknown" = 0 ] || fail "$mime_xml has $unknown element(s) outside the shared-mime-info format"
[ "$(xmllint --xpath 'namespace-uri(/*)' "$mime_xml")" = "http://www.freedesktop.org/standards/shared-mime-info" ] \
  || fail "$mime_xml is not in the shared-mime-info namespace"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages"
cp "$mime_xml" "$scratch/mime/packages/"
messages=$(update-mime-database "$scratch/mime" 2>&1) || fail "update-mime-database failed: $messages"
# It always reminds that a scratch folder is off the search path; anything else is a complaint.
complaints=$(grep -iE 'warning|error|unknown|invalid' <<<"$messages" || true)
[ -z "$complaints" ] || fail "update-mime-database: $complaints"

globs="$scratch/mime/globs2"
for expected in 'application/x-frd-response:\*\.frd' 'application/x-zma-impedance:\*\.zma'; do
  # A ":cs" flag after the pattern would make the glob case-sensitive, so "X.FRD" would not match.
  grep -qE "^[0-9]+:${expected}\$" "$globs" || fail "no glob '$expected' in: $(cat "$globs")"
  ! grep -qE "^[0-9]+:${expected}:.*cs" "$globs" || fail "the glob '$expected' is case-sensitive"
done
for type in application/x-frd-response application/x-zma-impedance; do
  grep -qx 'text/plain' <(sed -n "s|^$type ||p" "$scratch/mime/subclasses") \
    || fail "$type is not a kind of text/plain"
done
echo "check-mime: $mime_xml is valid"
