#!/usr/bin/env bash
# Drives the bash completion of tonplot-convert as bash would and compares the candidates.
# Usage: tests/packaging/check-convert-completion.sh data/completion/tonplot-convert
set -uo pipefail
completion=$(realpath "$1")
fail() { echo "check-convert-completion: $*" >&2; exit 1; }
helpers=/usr/share/bash-completion/bash_completion
[ -r "$helpers" ] || fail "$helpers is missing (Debian package bash-completion)"
[ "$(basename "$completion")" = tonplot-convert ] || fail "the file must be named after the command"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch -- 'rew export.txt' rta.txt -x.txt
mkdir out reports

# shellcheck disable=SC1090
source "$helpers"
source "$completion"
compopt() { :; }

# The candidates for LINE, sorted, on one line.
candidates() {
  local line=$1
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _tonplot_convert tonplot-convert "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
  local actual
  actual=$(candidates "$1")
  [ "$actual" = "$2" ] || fail "'$1' completes to '$actual', not '$2'"
}

expect 'tonplot-convert --ch' '--check'
expect 'tonplot-convert --pr' '--progress'
expect 'tonplot-convert --d' '--directory'
expect 'tonplot-convert -d ' 'out reports'
expect 'tonplot-convert -o r' 'reports rew export.txt rta.txt'
expect 'tonplot-convert --check rt' 'rta.txt'
expect 'tonplot-convert -- -' '-x.txt'
expect 'tonplot-convert --phase ' 'keep min zero'
expect 'tonplot-convert --f' '--force'
echo "check-convert-completion: tonplot-convert completes options, folders and file names"
