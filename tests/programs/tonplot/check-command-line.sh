#!/usr/bin/env bash
# Runs the real tonplot program: --help, --version and usage errors need no display, a missing
# display is one line and status 1, and file names given after "--" or as "-" are loaded.
# Usage: tests/programs/tonplot/check-command-line.sh PATH/TO/tonplot FIXTURE.frd
set -euo pipefail
tonplot=$1
fixture=$2
fail() { echo "check-command-line: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs tonplot with no display of any kind plus the given environment; sets status, out and err.
run() {
  local -a environment=()
  while [ "$1" != "--" ]; do environment+=("$1"); shift; done
  shift
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM "${environment[@]}" \
    "$tonplot" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  out=$(cat "$scratch/out")
  err=$(cat "$scratch/err")
}

for platform in "" QT_QPA_PLATFORM=xcb; do
  run ${platform:+"$platform"} -- --help
  [ "$status" = 0 ] && [ -z "$err" ] || fail "--help ($platform): status $status, stderr '$err'"
  grep -q '^Usage: tonplot \[OPTION\]\.\.\. \[FILE\]\.\.\.$' <<<"$out" || fail "--help prints '$out'"
  grep -q 'Kurvex.ini' <<<"$out" && grep -q 'manual.html' <<<"$out" || fail "--help names no files: '$out'"

  run ${platform:+"$platform"} -- --version
  [ "$status" = 0 ] && [ "$out" = "tonplot 3.0" ] && [ -z "$err" ] \
    || fail "--version ($platform): status $status, '$out', '$err'"

  run ${platform:+"$platform"} -- a.frd --bogus
  [ "$status" = 2 ] && [ -z "$out" ] && [ "$(wc -l <"$scratch/err")" = 1 ] && grep -q -- "--bogus" <<<"$err" \
    || fail "an unknown option ($platform): status $status, stderr '$err'"
done

no_display='tonplot: cannot open a display; set DISPLAY, or use tonplot-render for pictures without one'
for environment in "" QT_QPA_PLATFORM=xcb "QT_QPA_PLATFORM=xcb DISPLAY="; do
  # shellcheck disable=SC2086  # the words of one environment
  run $environment -- "$scratch/never-opened.frd"
  [ "$status" = 1 ] || fail "without a display ($environment) the status is $status: $err"
  [ "$err" = "$no_display" ] || fail "without a display ($environment) stderr is: $err"
  [ -z "$out" ] || fail "without a display ($environment) stdout is: $out"
done

# A file named "-" and one whose name starts with a dash both load, recorded in the recent list.
mkdir "$scratch/home"
cp "$fixture" "$scratch/home/-"
cp "$fixture" "$scratch/home/-odd-name.frd"
(cd "$scratch/home" && exec env QT_QPA_PLATFORM=offscreen "$tonplot" - -- -odd-name.frd \
  >"$scratch/window.log" 2>&1) &
program=$!
loaded() {
  grep -qF "$scratch/home/-"$'\r' "$scratch/home/Kurvex.ini" 2>/dev/null &&
    grep -qF "$scratch/home/-odd-name.frd"$'\r' "$scratch/home/Kurvex.ini" 2>/dev/null
}
for _ in $(seq 150); do
  loaded && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.2
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
loaded || fail "tonplot - -- -odd-name.frd did not load both: $(cat "$scratch/home/Kurvex.ini" 2>/dev/null) $(cat "$scratch/window.log")"
echo "check-command-line: options, a missing display and dashed file names behave"
