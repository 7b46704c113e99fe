#!/usr/bin/env bash
# Drives the bash completion of tonplot-render as bash would: each command line is split into
# COMP_WORDS at blanks and at "=" and ":", the cursor at its end, and the candidates are compared.
# Usage: tests/packaging/check-completion.sh data/completion/tonplot-render
set -uo pipefail
completion=$(realpath "$1")
fail() { echo "check-completion: $*" >&2; exit 1; }
helpers=/usr/share/bash-completion/bash_completion
[ -r "$helpers" ] || fail "$helpers is missing (Debian package bash-completion)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch 'meas one.frd' meas-two.zma picture.png jobs.txt
mkdir measurements

# shellcheck disable=SC1090
source "$helpers"
source "$completion"
# compopt works only inside a real completion; record what it would set instead.
compopt() {
  local IFS=" "
  options+=" $*"
}

# Prints the candidates for LINE (sorted, one a line) and then "options:" and what compopt set.
complete_line() {
  local line=$1 word
  COMP_WORDS=()
  for word in $(sed -E 's/([=:]+)/ \1 /g' <<<"$line"); do COMP_WORDS+=("$word"); done
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  options=
  _tonplot_render tonplot-render "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort
  echo "options:$options"
}

expect() {
  local line=$1 expected=$2 actual
  actual=$(complete_line "$line" | sed '$d' | tr '\n' ' ' | sed 's/ $//')
  [ "$actual" = "$expected" ] || fail "'$line' completes to '$actual', not '$expected'"
}

expect 'tonplot-render --ve' '--version'
expect 'tonplot-render --ba' '--batch'
expect 'tonplot-render --batch jobs.txt --jo' '--jobs'
expect 'tonplot-render --batch jobs.txt --jobs ' ''
expect 'tonplot-render --legend' '--legend --legend-pos'
expect 'tonplot-render --load ' 'f1= f2= f3= f4= z1= z2= z3= z4='
expect 'tonplot-render --offset ' 'f1= f2= f3= f4= r='
expect 'tonplot-render --smooth z' 'z1= z2= z3= z4='
expect 'tonplot-render --save ' 'f1= f2= f3= f4= r= z1= z2= z3= z4='
expect 'tonplot-render --smooth f2=' '0 1 2 3 4 5 6'
expect 'tonplot-render --load f1=meas' 'meas one.frd meas-two.zma measurements'
expect 'tonplot-render --load z1=meas-t' 'meas-two.zma'
expect 'tonplot-render --import ' 'f1= f2= f3= f4= z1= z2= z3= z4='
expect 'tonplot-render --import f2=meas-t' 'meas-two.zma'
expect 'tonplot-render --save r=j' 'jobs.txt'
expect 'tonplot-render -o pic' 'picture.png'
expect 'tonplot-render --batch j' 'jobs.txt'
expect 'tonplot-render --csv j' 'jobs.txt'
expect 'tonplot-render --report j' 'jobs.txt'
expect 'tonplot-render --report-band ' 'f1= f2= f3= f4= r='
expect 'tonplot-render --sk' '--skip-existing'
expect 'tonplot-render --calc ' 'f1 f2 f3 f4'
expect 'tonplot-render --calc f1 ' '+ - / x'
expect 'tonplot-render --calc f1 - ' 'f1 f2 f3 f4'
expect 'tonplot-render --calc f1 - f2 --zm' '--zmax'
expect 'tonplot-render --switch dB' 'dBLabel= dBScale='
expect 'tonplot-render --switch ZScale=' '0 1'
expect 'tonplot-render --phase ' 'dotline pixel'
expect 'tonplot-render --color z4.p' 'z4.phase='
expect 'tonplot-render --view ' ''
expect 'tonplot-render --min-phase ' 'f1 f2 f3 f4 r'
expect 'tonplot-render --invert f' 'f1 f2 f3 f4'
expect 'tonplot-render --delay ' 'f1= f2= f3= f4= r='
expect 'tonplot-render --load f1=meas-two.zma --smooth f1=3 -' \
  '--batch --calc --color --csv --db-range --delay --help --import --invert --jobs --legend --legend-pos --limits --load --min-phase --no-progress --offset --output --paint-labels --phase --png-compression --progress --report --report-band --save --scale --skip-existing --smooth --switch --version --view --zmax -h -o'
expect 'tonplot-render --png-compression s' 'small smallest'

# A slot name is followed by its value, so no space is put after "f1=".
[[ $(complete_line 'tonplot-render --load ' | tail -1) == *nospace* ]] || fail "no nospace after a slot name"
[[ $(complete_line 'tonplot-render --load f1=meas' | tail -1) == *filenames* ]] || fail "file names are not quoted as such"

# The installed file is found by its command's name, as bash-completion looks it up.
[ "$(basename "$completion")" = tonplot-render ] || fail "the file must be named after the command"
echo "check-completion: tonplot-render completes options, slots, values and file names"
