#!/usr/bin/env bash
# Runs one cross-compiled test program under wine64 for CTest:
#   run_under_wine.sh <wine64> <program.exe> <arguments>...
# Now and then wine64 cannot start a program at all: the page Windows keeps
# at a fixed address for every process ("shared user data") cannot be
# mapped there, and wine gives up before the program's first line. On a
# busy machine that is about one start in ten thousand, with or without
# address-space randomisation. The program never ran, so it is started
# again, twice at most; any other ending is the program's own.
set -u
wine=$1
shift
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
# Wine's errors of its memory set-up tell such a start apart, also where
# WINEDEBUG silences everything else.
export WINEDEBUG="${WINEDEBUG:+$WINEDEBUG,}err+virtual"
for try in 1 2 3; do
  "$wine" "$@" 2>"$errors"
  status=$?
  if [ "$status" -ne 0 ] && [ "$try" -lt 3 ] &&
     grep -q "failed to map the shared user data" "$errors"; then
    echo "wine64 could not start $1 (start $try); starting it again" >&2
    continue
  fi
  cat "$errors" >&2
  exit "$status"
done
