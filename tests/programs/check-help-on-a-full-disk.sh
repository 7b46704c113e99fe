#!/usr/bin/env bash
# --help and --version whose text cannot be written (into /dev/full) end with status 1 and say
# why on standard error, for each program; written, they end with 0 and say nothing.
# Usage: tests/programs/check-help-on-a-full-disk.sh PROGRAM...
set -uo pipefail
fail() { echo "check-help-on-a-full-disk: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for program in "$@"; do
  name=$(basename "$program")
  for option in --help --version; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" >/dev/full 2>"$scratch/err"
    status=$?
    [ "$status" = 1 ] || fail "$name $option >/dev/full: status $status"
    [ "$(cat "$scratch/err")" = "$name: write error: No space left on device" ] ||
      fail "$name $option >/dev/full: stderr '$(cat "$scratch/err")'"
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" >"$scratch/out" 2>"$scratch/err"
    status=$?
    [ "$status" = 0 ] && [ -s "$scratch/out" ] && [ ! -s "$scratch/err" ] ||
      fail "$name $option: status $status, stderr '$(cat "$scratch/err")'"
  done
done
echo "check-help-on-a-full-disk: every program reports a help text it could not write"
