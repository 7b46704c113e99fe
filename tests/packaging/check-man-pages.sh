#!/usr/bin/env bash
# Checks the manual pages: groff and man render them without a warning, and each page's OPTIONS
# section describes every option its program's --help lists, plus --version (and --batch), and
# --help lists every option the page describes.
# Usage: tests/packaging/check-man-pages.sh MAN_FOLDER PATH/TO/tonplot PATH/TO/tonplot-render PATH/TO/tonplot-convert
set -euo pipefail
man_folder=$1
declare -A program=([tonplot]=$2 [tonplot-render]=$3 [tonplot-convert]=$4)
declare -A required=([tonplot]="--help --version --" [tonplot-render]="--help --version --batch"
                     [tonplot-convert]="--help --version --check --")
fail() { echo "check-man-pages: $*" >&2; exit 1; }

for name in tonplot tonplot-render tonplot-convert; do
  page="$man_folder/$name.1"
  [ -s "$page" ] || fail "$page is missing"
  for command in "groff -ww -z -man $page" "groff -ww -z -man -Tutf8 $page" \
                 "env LC_ALL=C MANWIDTH=80 man --warnings -l $page" \
                 "env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l $page"; do
    # shellcheck disable=SC2086  # the words of one command
    warnings=$($command 2>&1 >/dev/null) || fail "$command failed: $warnings"
    [ -z "$warnings" ] || fail "$command warns: $warnings"
  done

  # The tags of the OPTIONS section's paragraphs, as a reader sees them (a short tag shares its
  # line with the paragraph, two blanks or more apart).
  tags=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" | sed -n '/^OPTIONS$/,/^[A-Z]/p' |
         grep -E '^ {7}-' | sed -E 's/^ {7}//; s/ {2,}.*//' | grep -oE -- '-[-a-z]*' | sort -u)
  [ -n "$tags" ] || fail "$page has no OPTIONS section"
  listed=$(env -u DISPLAY "${program[$name]}" --help | grep -oE -- '(^|[ ,])(-[a-z]|--[a-z][-a-z]*)' |
           sed 's/^[ ,]*//' | sort -u)
  for option in $listed ${required[$name]}; do
    grep -qxF -- "$option" <<<"$tags" || fail "$page does not describe $option"
  done
  # And the other way round: the page describes no option that --help leaves out (a lone "--"
  # stands in --help as a word of its own).
  help_words=$(env -u DISPLAY "${program[$name]}" --help | grep -oE -- '(^|[ ,])--?[a-z]?[-a-z]*' | sed 's/^[ ,]*//' | sort -u)
  for option in $tags; do
    grep -qxF -- "$option" <<<"$help_words" || fail "$page describes $option, which $name --help does not list"
  done
done
echo "check-man-pages: every page renders cleanly and describes every option, and --help lists every option it describes"
