#!/usr/bin/env bash
# Checks that the HTML manual keeps up with the program: every message text the window code can
# show stands in the manual's message table, and every link and picture of the manual resolves,
# both in the source tree (where scripts/run opens it) and in an installed tree.
# Usage: tests/packaging/check-manual.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source_folder=$1
build=$2
here=$(dirname "$0")
fail() { echo "check-manual: $*" >&2; exit 1; }
manual="$source_folder/manual.html"
[ -s "$manual" ] || fail "$manual is missing"

# The texts of the program's message boxes, one a line, with %d shown as N, %s as NAME and %1
# as PATH: the initialisers of the Msg* constants (both languages of a message), the literals
# given to a message outcome or a message box, and every literal in Cyrillic script (the file
# messages are Russian). tonplot-render's usage errors are its own and documented in its manual
# page; the converter's go to its standard error.
messages=$(find "$source_folder/src/" \( -path '*/programs/tonplot-render' -o -path '*/programs/tonplot-convert' -o -path '*/core/convert' \) -prune -o \
             \( -name '*.cpp' -o -name '*.h' \) -print | sort | xargs perl -0777 -CSD -ne '
  s{(^|\s)//[^\n]*}{$1}g;  # comments, which quote messages in prose
  my $literals = qr/((?:"(?:[^"\\]|\\.)*"\s*)+)/;
  my @found;
  push @found, $1 while /\bk?Msg\w*\s*=\s*$literals/g;
  push @found, $1, $2 while /\bk?Msg\w*\s*=\s*\{\s*$literals,\s*$literals\}/g;
  push @found, $1 while /\bmessage\s*=\s*(?:FormatInt\(\s*)?$literals/g;
  push @found, $1 while /Show(?:Error)?Message\([^;"{}]*?QStringLiteral\(\s*$literals\)/g;
  push @found, $1 while /("(?:[^"\\]|\\.)*\p{Cyrillic}(?:[^"\\]|\\.)*")/g;
  for my $l (@found) {
    my $text = join "", ($l =~ /"((?:[^"\\]|\\.)*)"/g);
    $text =~ s/%d/N/g;
    $text =~ s/%s/NAME/g;
    $text =~ s/%1/PATH/g;
    print "$_\n" for grep { length } map { s/^\s+|\s+$//gr =~ s/\s+/ /gr } split /\\n/, $text;
  }' | sort -u)
# Window captions in Russian, not messages: the About box's title and a label's default text.
captions='О программе
Комментарий'
[ -n "$messages" ] || fail "found no message texts in $source_folder/src"

# The first cell of each row of the table that follows the heading "Messages", tags dropped.
table=$(perl -0777 -CSD -ne '
  /<h2 id="messages">.*?<table>(.*?)<\/table>/s or exit 1;
  my $t = $1;
  while ($t =~ /<tr>\s*<td>(.*?)<\/td>/gs) {
    my $cell = $1;
    $cell =~ s/<br\s*\/?>/\n/g;
    $cell =~ s/<[^>]*>//g;
    $cell =~ s/&lt;/</g; $cell =~ s/&gt;/>/g; $cell =~ s/&quot;/"/g; $cell =~ s/&amp;/&/g;
    print join("\n", map { s/^\s+|\s+$//gr =~ s/\s+/ /gr } split /\n/, $cell), "\n";
  }' "$manual") || fail "manual.html has no table under <h2 id=\"messages\">"

missing=()
while IFS= read -r message; do
  grep -qxF -- "$message" <<<"$captions" && continue
  grep -qF -- "$message" <<<"$table" || missing+=("$message")
done <<<"$messages"
[ ${#missing[@]} -eq 0 ] || fail "the manual's message table lacks: $(printf '"%s" ' "${missing[@]}")"

# Every href and src of a manual: an anchor names an id of the page, a relative path a file beside
# it, and a picture is a PNG of the size its width and height attributes give.
check_links() {
  local page=$1 folder
  folder=$(dirname "$page")
  local ids
  ids=$(grep -oE ' id="[^"]+"' "$page" | sed 's/^ id="//; s/"$//')
  while read -r attribute target; do
    case "$target" in
      http://* | https://* | mailto:*) continue ;;
      '#'*) grep -qxF -- "${target#\#}" <<<"$ids" || fail "$page links to $target, which is no id of the page" ;;
      *) [ -s "$folder/${target%%#*}" ] || fail "$page: $attribute=\"$target\" does not resolve in $folder" ;;
    esac
  done < <(grep -oE '(href|src)="[^"]*"' "$page" | sed -E 's/^(href|src)="(.*)"$/\1 \2/')
  while read -r target width height; do
    [ "$("$here/png-size" "$folder/$target")" = "$width $height" ] \
      || fail "$page: $target is not the $width x $height PNG its img tag says"
  done < <(perl -0777 -ne 'while (/<img\s([^>]*)>/gs) { my $a = $1;
             my ($s) = $a =~ /src="([^"]*)"/; my ($w) = $a =~ /width="(\d+)"/; my ($h) = $a =~ /height="(\d+)"/;
             print "$s ", $w // "?", " ", $h // "?", "\n" }' "$page")
}
check_links "$manual"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install $build failed"
installed="$prefix/share/doc/tonplot/manual.html"
[ -s "$installed" ] || fail "the install tree lacks share/doc/tonplot/manual.html"
check_links "$installed"
echo "check-manual: $(wc -l <<<"$messages") message texts in the table; links and pictures resolve in both trees"
