#!/usr/bin/env bash
# judge_test.sh PROBE: tools/test-judge gives the right verdict on this build's probe program
# (a whole run, an early exit with status 0, an empty test filter, a failure) and on made-up
# outputs of each kind of test. Ends with the closing line it asks of every script test.
set -u
judge="$VRAK_SOURCE_DIR/tools/test-judge"
probe=$1
read -r -a emulator <<< "${VRAK_EMULATOR:-}"
checks=0
failures=0

# expect VERDICT NAME KIND COMMAND...: the judge passes (pass) or fails (fail) the command.
expect() {
  local want=$1 name=$2 got=pass
  shift 2
  "$judge" "$@" > /dev/null 2>&1 || got=fail
  checks=$((checks + 1))
  if [ "$got" != "$want" ]; then
    echo "[  FAILED  ] $name: the judge says $got"
    failures=$((failures + 1))
  fi
}

# says TEXT [STATUS]: the words of a made-up program that prints TEXT (escapes such as \n and
# \r understood) and ends with STATUS (0 unless given).
says() { printf '%s\n' sh -c 'printf "%b" "$1"; exit "$2"' - "$1" "${2:-0}"; }

# Made-up outputs: VERDICT|KIND|TEXT|STATUS per line.
while IFS='|' read -r want kind text status; do
  mapfile -t cmd < <(says "$text" "$status")
  expect "$want" "$kind: $text (status $status)" "$kind" "${cmd[@]}"
done << 'CASES'
pass|gtest|[==========] 2 tests from 1 test suite ran.\n[  PASSED  ] 2 tests.\n|0
pass|gtest|[  PASSED  ] 1 test.\r\n\r\n  YOU HAVE 1 DISABLED TEST\r\n\r\n|0
fail|gtest|[  PASSED  ] 0 tests.\n|0
fail|gtest|[  PASSED  ] 2 tests.\n|1
fail|gtest|[ RUN      ] Events.Probe\n|0
fail|gtest||0
fail|gtest|[  PASSED  ] 3 tests.\n[ RUN      ] Events.Later\n|0
fail|gtest|[  PASSED  ] 2 tests.\n[  FAILED  ] 1 test, listed below:\n[  FAILED  ] A.B\n\n 1 FAILED TEST\n|0
fail|gtest|[  FAILED  ] A.B (0 ms)\n[  PASSED  ] 2 tests.\n|0
fail|gtest|[  PASSED  ] 2 checks.\n|0
pass|fuzz|#4096\tDONE   cov: 12 ft: 30\nDone 4096 runs in 20 second(s)\n|0
fail|fuzz|Done 0 runs in 20 second(s)\n|0
fail|fuzz|INFO: Seed: 1\n|0
fail|fuzz|Done 4096 runs in 20 second(s)\n|77
pass|checks|ok 1\nok 2\n[  PASSED  ] 2 checks.\n|0
pass|checks|[  PASSED  ] 1 check\n|0
fail|checks|[  PASSED  ] 0 checks.\n|0
fail|checks|[  FAILED  ] reply\n[  PASSED  ] 3 checks.\n|0
fail|checks|[  PASSED  ] 3 tests.\n|0
fail|checks|[  PASSED  ] 3 checks.\n|1
CASES

# This build's own GoogleTest program, run as the build runs its tests.
expect pass "probe run whole" gtest "${emulator[@]}" "$probe"
expect fail "probe ended early with status 0" gtest env JUDGE_PROBE_EXIT=1 "${emulator[@]}" "$probe"
expect fail "probe with a filter that selects nothing" gtest env 'GTEST_FILTER=NoSuchTest.*' "${emulator[@]}" "$probe"
expect fail "probe with a failing test" gtest env JUDGE_PROBE_FAIL=1 "${emulator[@]}" "$probe"

[ "$failures" -eq 0 ] || exit 1
echo "[  PASSED  ] $checks checks."
