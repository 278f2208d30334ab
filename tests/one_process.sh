#!/usr/bin/env bash
# Runs every test of a test program in one process, in the shuffled order of a seed, with a
# temporary folder of its own; fails when a test fails or when anything is left in that folder.
# It names the seed first, and again after a failure, so that the same order can be run again.
#
#   tests/one_process.sh PROGRAM SEED
#
# The tests start the game in folders of their own under that temporary folder, most of them without
# the tunes, so the game's start-up says of each tune that it is missing: those lines are left out.
# Every other line of the program's, on either stream, is passed on.
set -euo pipefail
program=$1
seed=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo "one_process.sh: the tests of $program in the order of seed $seed"

# The game's line for a tune missing from a folder under the temporary one.
drop_missing_tunes() {
  awk -v prefix="sample-game: the tune $tmp/" '
    !(index($0, prefix) == 1 && /\.MID is missing; that music stays silent$/) { print; fflush() }'
}

status=0
{ TMPDIR=$tmp "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 2>&1 >&3 3>&- |
    drop_missing_tunes >&2; } 3>&1 || status=$?
if ((status != 0)); then
  echo "one_process.sh: failed in the order of seed $seed (tests/one_process.sh $program $seed runs it again)" >&2
  exit "$status"
fi
left=$(ls -A "$tmp")
if [ -n "$left" ]; then
  echo "one_process.sh: the tests left this in the temporary folder (seed $seed):" >&2
  echo "$left" >&2
  exit 1
fi
