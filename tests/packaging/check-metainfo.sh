#!/usr/bin/env bash
# Checks the AppStream metadata: appstreamcli finds nothing to remark with its network checks on,
# neither file names an address on a placeholder domain, its id names the desktop entry, it offers
# the three programs and the file types the MIME file declares, and its licence is the LICENSE's.
# Usage: tests/packaging/check-metainfo.sh METAINFO.xml DESKTOP_ENTRY MIME.xml LICENSE
set -euo pipefail
metainfo=$1
entry=$2
mime_xml=$3
licence=$4
fail() { echo "check-metainfo: $*" >&2; exit 1; }

# Without --no-net the validator fetches every URL and screenshot it is given: a placeholder there
# fails on any machine, and an address only a connected machine reaches fails offline.
report=$(appstreamcli validate --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate failed: $report"
if grep -E '^[EWIP]: ' <<<"$report"; then fail "appstreamcli has remarks on $metainfo"; fi
for file in "$metainfo" "$entry"; do
  placeholder=$(grep -nE '(https?://|@)([a-z0-9-]+\.)*example\.(org|com|net)\b' "$file" || true)
  [ -z "$placeholder" ] || fail "$file names a placeholder address: $placeholder"
done

xpath() { xmllint --xpath "$1" "$metainfo"; }
id=$(xpath 'string(/component/id)')
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the file is not named after its id $id"
[ "$(basename "$entry")" = "$id.desktop" ] || fail "the id $id does not name the desktop entry $(basename "$entry")"
[ "$(xpath 'string(/component/launchable[@type="desktop-id"])')" = "$id.desktop" ] || fail "launchable is not $id.desktop"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$id" ] || fail "the desktop entry's icon is not named $id"
[ "$(xpath 'string(/component/icon[@type="stock"])')" = "$id" ] || fail "the stock icon is not $id"
[ "$(xpath 'count(/component/content_rating[@type="oars-1.1"])')" = 1 ] || fail "no OARS content rating"

binaries=$(xpath '/component/provides/binary/text()' | sort | tr '\n' ' ')
[ "$binaries" = "tonplot tonplot-convert tonplot-render " ] || fail "provides the binaries '$binaries'"
offered=$(xpath '/component/provides/mediatype/text()' | sort)
declared=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime_xml" | sort)
[ "$offered" = "$declared" ] || fail "offers the types '$offered' but $mime_xml declares '$declared'"

[ "$(xpath 'string(/component/project_license)')" = MIT ] || fail "project_license is not MIT"
[ "$(head -n 1 "$licence")" = "MIT License" ] || fail "$licence is not the MIT licence the metadata names"
echo "check-metainfo: $metainfo is valid and agrees with the desktop entry"
