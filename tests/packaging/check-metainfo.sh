#!/usr/bin/env bash
# Checks the AppStream metadata: appstreamcli finds nothing to remark, its id names the desktop
# entry, it offers both programs and the file types the MIME file declares, and its screenshot is
# the one in docs/ at that picture's size.
# Usage: tests/packaging/check-metainfo.sh METAINFO.xml DESKTOP_ENTRY MIME.xml DOCS_FOLDER
set -euo pipefail
metainfo=$1
entry=$2
mime_xml=$3
docs=$4
here=$(dirname "$0")
fail() { echo "check-metainfo: $*" >&2; exit 1; }

report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate failed: $report"
if grep -E '^[EWIP]: ' <<<"$report"; then fail "appstreamcli has remarks on $metainfo"; fi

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

image=$(xpath 'string(/component/screenshots/screenshot[@type="default"]/image)')
picture="$docs/$(basename "$image")"
[ -f "$picture" ] || fail "the screenshot $image is not in $docs"
size=$(xpath 'concat(/component/screenshots/screenshot[@type="default"]/image/@width, " ", /component/screenshots/screenshot[@type="default"]/image/@height)')
[ "$("$here/png-size" "$picture")" = "$size" ] || fail "$picture is not $size as the metadata says"
echo "check-metainfo: $metainfo is valid and agrees with the desktop entry"
