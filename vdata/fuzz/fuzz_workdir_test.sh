#!/usr/bin/env bash
# fuzz_workdir_test.sh TARGET: a vdata fuzz target started in a folder of its own keeps that
# folder: it reads and grows a corpus folder named relative to it, makes its scratch folder
# under TMPDIR (and removes it), and writes a crash file where its log says. Ends with the
# closing line of a script test.
set -u
target=$1
checks=0
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/corpus" "$work/tmp"
printf '2026-08-09|Ann|215\n' > "$work/home/corpus/seed"
cd "$work/home"

# check NAME COMMAND...: one check, failed when the command fails.
check() {
  local name=$1
  shift
  checks=$((checks + 1))
  if ! "$@"; then
    echo "[  FAILED  ] $name"
    failures=$((failures + 1))
  fi
}

TMPDIR="$work/tmp" "$target" -runs=3000 -seed=1 corpus > "$work/run.log" 2>&1
check "the run ends well" grep -q 'Done 3000 runs' "$work/run.log"
check "the relative corpus folder is read" grep -Eq 'INITED.* corp: 1/' "$work/run.log"
check "new inputs are kept in the relative corpus folder" test "$(ls corpus | wc -l)" -gt 1
check "the scratch folder was under TMPDIR and is gone" test -z "$(ls -A "$work/tmp")"
check "nothing left in the starting folder but the corpus" test "$(ls -A)" = corpus

# An out-of-memory stop (a limit no run can keep) writes its input where the log says.
TMPDIR="$work/tmp" "$target" -rss_limit_mb=1 -max_total_time=30 corpus > "$work/oom.log" 2>&1
written=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$work/oom.log" | head -1)
check "the stop is logged with its file" test -n "$written"
check "the file is where the log says, in the starting folder" test -f "$work/home/$(basename "$written")" -a -f "$written"

if [ "$failures" -eq 0 ]; then
  echo "[  PASSED  ] $checks checks."
else
  echo "[  FAILED  ] $failures of $checks checks."
  tail -20 "$work/run.log" "$work/oom.log"
  exit 1
fi
