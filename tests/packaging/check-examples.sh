#!/usr/bin/env bash
# Runs every example of the README, of the manual pages' EXAMPLES sections and of manual.html's
# command blocks exactly as written, with the programs on the path, each document's examples in
# order in a scratch folder that holds the files they name: each must exit with status 0 and
# write the files it names with -o, --save, --csv and --report; an example of the window must
# load the files it names (they appear in its Kurvex.ini).
# Usage: tests/packaging/check-examples.sh SOURCE_FOLDER PROGRAM_FOLDER
set -euo pipefail
source_folder=$(realpath "$1")
programs=$(realpath "$2")
fail() { echo "check-examples: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export PATH="$programs:$PATH"
export QT_QPA_PLATFORM=offscreen

# The README's examples: the lines of its indented code blocks that start with one of the
# programs (or with mkdir or printf, which feed them); the set-up commands around them are not
# examples of the programs.
readme_examples() {
  perl -ne 'print "$1\n" if /^    ((?:tonplot(?:-render|-convert)?|mkdir|printf) .*)$/' "$source_folder/README.md"
}

# A manual page's examples as man shows them: the blocks of its EXAMPLES section indented as
# example text, a blank line between two.
man_examples() {
  LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$1" 2>/dev/null | sed -n '/^EXAMPLES$/,/^[A-Z]/p' |
    perl -ne 'if (/^ {14}(.*)$/) { print "$1\n"; $in = 1 } elsif ($in) { print "\n"; $in = 0 }'
}

# The manual's command blocks: the <pre> blocks that start with a command rather than with a
# file's content, entities decoded, a blank line between two.
manual_examples() {
  perl -0777 -CSD -ne '
    while (/<pre>(.*?)<\/pre>/gs) {
      my $b = $1;
      next unless $b =~ /^(?:tonplot|awk |sed |\{ |\()/;
      $b =~ s/&lt;/</g; $b =~ s/&gt;/>/g; $b =~ s/&quot;/"/g; $b =~ s/&amp;/&/g;
      print "$b\n\n";
    }' "$source_folder/manual.html"
}

# The files the examples name, made from the fixtures: measurements under the names the
# documents use, exports of another program, and a batch file.
make_folder() {
  local folder=$1 frd="$source_folder/tests/data/real/F144OB.frd" name
  mkdir -p "$folder/tests/data" "$folder/exports"
  cp -r "$source_folder/tests/data/real" "$source_folder/tests/data/convert" "$folder/tests/data/"
  for name in woofer on-axis 30deg tweeter "mid range" old a b -near-field; do cp "$frd" "$folder/$name.frd"; done
  cp "$source_folder/tests/data/real/F144W.zma" "$folder/woofer.zma"
  for name in "woofer REW export.txt" export.txt exports/woofer.txt; do
    cp "$source_folder/tests/data/convert/rew_star_header.txt" "$folder/$name"
  done
  for name in "woofer RTA export.txt" "tweeter RTA export.txt"; do
    cp "$source_folder/tests/data/convert/hash_header_two_columns.txt" "$folder/$name"
  done
  printf '%s\n' '--load f1=woofer.frd -o woofer.png' >"$folder/jobs.txt"
}

# The files an example says it writes (not standard output).
outputs() {
  perl -ne 'print "$2\n" while /(^|[ \x27])(?:(?:-o|--csv|--report) +|--save +[a-z0-9]+=)([^ \x27\n]+)/g' <<<"$1" |
    grep -vxF -- - || true
}

# Starts an example of the window and waits until its recent-file list holds as many paths as it
# names files.
run_window_example() {
  local folder=$1 example=$2 files
  # The example's words as the shell splits them; every word but an option names a file.
  files=$(eval "set -- ${example#tonplot }"; n=0
    for w in "$@"; do case "$w" in --*) ;; *) n=$((n + 1)) ;; esac; done
    echo "$n")
  (cd "$folder" && rm -f Kurvex.ini && exec bash -c "exec $example" >"$folder/window.log" 2>&1) &
  local window=$! listed=0
  for _ in $(seq 150); do
    listed=$( (grep -cv '^\[' "$folder/Kurvex.ini" 2>/dev/null) || true)
    [ "${listed:-0}" -ge "$files" ] && break
    kill -0 "$window" 2>/dev/null || break
    sleep 0.2
  done
  kill "$window" 2>/dev/null || true
  wait "$window" 2>/dev/null || true
  [ "${listed:-0}" -ge "$files" ] || fail "$example loaded ${listed:-0} of $files files: $(cat "$folder/window.log")"
}

run_example() {
  local document=$1 folder=$2 example=$3 file
  if [[ "$example" == "tonplot "* ]]; then
    run_window_example "$folder" "$example"
    return
  fi
  (cd "$folder" && bash -e -o pipefail -c "$example") >"$folder/example.log" 2>&1 ||
    fail "$document: the example failed: $example
$(cat "$folder/example.log")"
  while IFS= read -r file; do
    [ -s "$folder/$file" ] || fail "$document: the example wrote no $file: $example"
  done < <(outputs "$example")
}

# Feeds each blank-line-separated block of standard input (or each line, with "lines") to run_example.
run_all() {
  local document=$1 mode=$2 folder="$scratch/$(basename "$1")" block="" line count=0
  make_folder "$folder"
  while IFS= read -r line || [ -n "$block" ]; do
    if [ "$mode" = lines ] || [ -z "$line" ]; then
      [ "$mode" = lines ] && block=$line
      [ -n "$block" ] && { run_example "$document" "$folder" "$block"; count=$((count + 1)); }
      block=""
    else
      block+="${block:+$'\n'}$line"
    fi
  done
  [ "$count" -gt 0 ] || fail "$document has no examples"
  echo "$document: $count examples" >&2
}

readme_examples | run_all README.md lines
for page in tonplot tonplot-render tonplot-convert; do
  man_examples "$source_folder/data/man/$page.1" | run_all "$page.1" blocks
done
manual_examples | run_all manual.html blocks
echo "check-examples: every example of the README, the manual pages and the manual runs as written"
