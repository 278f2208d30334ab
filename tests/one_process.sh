#!/usr/bin/env bash
# Runs every test of a test program in one process, in the shuffled order of a seed, with a
# temporary folder of its own; fails when a test fails or when anything is left in that folder.
#
#   tests/one_process.sh PROGRAM SEED
set -euo pipefail
program=$1
seed=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
TMPDIR=$tmp "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
left=$(ls -A "$tmp")
if [ -n "$left" ]; then
  echo "one_process.sh: the tests left this in the temporary folder:" >&2
  echo "$left" >&2
  exit 1
fi
