#!/usr/bin/env bash
# Installs what is missing, builds the development build and all four deliverables,
# runs every test suite (each deliverable's in its emulator) and prints a closing summary.
set -u
cd "$(dirname "$0")/.."
top=$(pwd)
jobs=$(nproc 2>/dev/null || echo 4)
export DEBIAN_FRONTEND=noninteractive
# GoogleTest reads these (a filter, a repeat count, a shuffle); the runs here take none of them.
unset "${!GTEST_@}"

packages=(cmake ninja-build g++ make file bsdutils googletest libbenchmark-dev clang libclang-rt-14-dev
  openssl libssl-dev python3 python3-pyte
  g++-arm-linux-gnueabihf qemu-user libssl3:armhf libstdc++6:armhf
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 wine32:i386
  g++-i686-linux-gnu)

# install_missing: apt packages and the foreign architectures they need; quick when all are there.
install_missing() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  local archs
  archs=$(dpkg --print-foreign-architectures)
  grep -qx armhf <<< "$archs" || dpkg --add-architecture armhf
  grep -qx i386 <<< "$archs" || dpkg --add-architecture i386
  apt-get update -qq || return 1
  apt-get install -y -qq --no-install-recommends "${missing[@]}" > /tmp/vrak-apt.log 2>&1 || { tail -30 /tmp/vrak-apt.log; return 1; }
}

declare -a suite_names=() suite_results=()
total_pass=0
total_fail=0
failed=0

# record NAME PASSED FAILED: one line of the closing summary.
record() {
  suite_names+=("$1")
  suite_results+=("$2 passed, $3 failed")
  total_pass=$((total_pass + $2))
  total_fail=$((total_fail + $3))
  [ "$3" -eq 0 ] || failed=1
}

# configure_build NAME CMAKE-ARGS...: configures and builds one build directory. Every option is
# given on every configure, so a reused build directory cannot keep one from an earlier run;
# the arguments add to or override these.
configure_build() {
  local name=$1; shift
  local dir="$top/build/$name"
  echo "== build $name"
  if ! cmake -S "$top" -B "$dir" -G Ninja -DVRAK_WERROR=ON -DVRAK_TESTS=ON -DVRAK_SANITIZE=OFF -DVRAK_FUZZ=OFF \
    -DVRAK_BENCH=OFF -DVRAK_DELIVERABLE=vrak "$@" > "$dir.configure.log" 2>&1; then
    mkdir -p "$(dirname "$dir")"; tail -40 "$dir.configure.log"; record "$name (configure)" 0 1; return 1
  fi
  if ! cmake --build "$dir" -j "$jobs" > "$dir.build.log" 2>&1; then
    grep -E -m 40 'error|Error' "$dir.build.log"; record "$name (build)" 0 1; return 1
  fi
}

# run_ctest NAME [RUNNER...]: runs one build directory's tests, optionally inside a runner; a
# build that runs no test fails.
run_ctest() {
  local name=$1; shift
  local dir="$top/build/$name" log="$top/build/$name.test.log"
  echo "== test $name"
  "$@" ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 > "$log" 2>&1
  local line total fails
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  if [ -z "$line" ]; then
    tail -40 "$log"; echo "   $name ran no test"; record "$name (no tests)" 0 1; return
  fi
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<< "$line")
  if [ "$total" -eq 0 ]; then
    echo "   $name ran no test"; record "$name (no tests)" 0 1; return
  fi
  fails=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<< "$line")
  [ "$fails" -eq 0 ] || grep -E -A 60 'The following tests FAILED|\*\*\*Failed|Failed  ' "$log" | head -120
  echo "   $line"
  record "$name" $((total - fails)) "$fails"
}

# check_artifact NAME FILE PATTERN: the file is there and is the kind of program it says it is.
check_artifact() {
  local kind
  if [ ! -f "$2" ]; then
    echo "   $1 is missing: $2"; record "$1 (artifact)" 0 1; return
  fi
  kind=$(file -b "$2")
  if grep -q -- "$3" <<< "$kind"; then
    echo "   $1: $kind"
  else
    echo "   $1 is not $3: $kind"; record "$1 (artifact)" 0 1
  fi
}

start=$(date +%s)
install_missing || { echo "installing failed"; exit 1; }
mkdir -p "$top/build"

if configure_build native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVRAK_PLATFORM=LINUX -DVRAK_BENCH=ON; then
  run_ctest native
  check_artifact vrak "$top/build/native/vrak/vrak" 'ELF 64-bit LSB pie executable, x86-64'
fi
if configure_build native-asan -DCMAKE_BUILD_TYPE=Debug -DVRAK_PLATFORM=LINUX -DVRAK_SANITIZE=ON; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest native-asan
fi
if CC=clang CXX=clang++ configure_build fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVRAK_PLATFORM=LINUX -DVRAK_FUZZ=ON; then
  run_ctest fuzz
fi
if configure_build vrak-linux-arm -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$top/cmake/arm-linux-gnueabihf.cmake" -DVRAK_PLATFORM=LINUX -DVRAK_DELIVERABLE=vrak-linux-arm; then
  run_ctest vrak-linux-arm
  check_artifact vrak-linux-arm "$top/build/vrak-linux-arm/vrak/vrak-linux-arm" 'ARM, EABI5'
  check_artifact "vrak-linux-arm tests" "$top/build/vrak-linux-arm/velkor/tests/velkor_records_test" 'ARM, EABI5'
  if arm-linux-gnueabihf-readelf -A "$top/build/vrak-linux-arm/vrak/vrak-linux-arm" | grep -q 'Tag_ABI_VFP_args: VFP registers'; then
    echo "   vrak-linux-arm: hard-float (arguments in VFP registers)"
  else
    echo "   vrak-linux-arm is not hard-float"; record "vrak-linux-arm (hard-float)" 0 1
  fi
fi
for bits in 64 32; do
  if configure_build vrak-win$bits -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-win$bits.cmake" -DVRAK_PLATFORM=WINDOWS -DVRAK_DELIVERABLE=vrak-win$bits; then
    run_ctest vrak-win$bits "$top/tools/wine-session"
  fi
done
check_artifact vrak-win64 "$top/build/vrak-win64/vrak/vrak-win64.exe" 'PE32+ executable (console) x86-64'
check_artifact vrak-win32 "$top/build/vrak-win32/vrak/vrak-win32.exe" 'PE32 executable (console) Intel 80386'
check_artifact "vrak-win64 tests" "$top/build/vrak-win64/velkor/tests/velkor_records_test.exe" 'PE32+ executable (console) x86-64'
check_artifact "vrak-win32 tests" "$top/build/vrak-win32/velkor/tests/velkor_records_test.exe" 'PE32 executable (console) Intel 80386'
if configure_build vrak-dos -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$top/cmake/dos-i686.cmake" -DVRAK_PLATFORM=DOS -DVRAK_DELIVERABLE=vrak-dos; then
  run_ctest vrak-dos
  check_artifact vrak-dos "$top/build/vrak-dos/vrak/vrak-dos" 'ELF 32-bit LSB executable, Intel 80386'
  check_artifact "vrak-dos tests" "$top/build/vrak-dos/velkor/tests/velkor_records_test" 'ELF 32-bit LSB executable, Intel 80386'
fi

# The benchmarks print their figures; they are measurements, not pass or fail.
for b in "$top"/build/native/*/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== benchmark $(basename "$b")"
  "$b" --benchmark_min_time=0.2 2>&1 | grep -v '^\*\*\*' || true
done
# The game's start-up against a bare door that sends the same bytes, natively and under qemu-arm;
# the native run also measures the memory of a whole day.
for name in native vrak-linux-arm; do
  b="$top/build/$name/vrak/bench/startup-bench"
  [ -x "$b" ] || continue
  echo "== benchmark start-up ($name)"
  if [ "$name" = native ]; then "$b" --name "$name" --memory || true; else "$b" --name "$name" || true; fi
done

echo
echo "== summary ($(( $(date +%s) - start )) s)"
for i in "${!suite_names[@]}"; do
  printf '   %-22s %s\n' "${suite_names[$i]}" "${suite_results[$i]}"
done
echo "total: $total_pass passed, $total_fail failed"
exit $failed
