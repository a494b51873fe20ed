#!/usr/bin/env bash
# Builds the game for this machine and runs it in local mode in this terminal, through a relay
# that shows its code page 437 in UTF-8, in a play folder that starts with the sample
# configuration and question files. Arguments are passed to the game.
set -eu
cd "$(dirname "$0")/.."
top=$(pwd)
if ! command -v cmake > /dev/null || ! command -v ninja > /dev/null || ! command -v g++ > /dev/null || [ ! -d /usr/src/googletest ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends cmake ninja-build g++ googletest > /dev/null
fi
cmake -S "$top" -B "$top/build/play" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVRAK_TESTS=OFF > /dev/null
cmake --build "$top/build/play" -j "$(nproc)" > "$top/build/play.log" 2>&1 || { grep -E -m 20 'error' "$top/build/play.log"; exit 1; }
game="$top/build/play/vrak/vrak"
mkdir -p "$top/build/play/run"
cd "$top/build/play/run"
for f in vrak.cfg vrakq.txt vrakfm.txt; do
  [ -f "$f" ] || cp "$top/data/$f" .
done
# The game writes code page 437, as boards' terminals expect; the relay shows it in this UTF-8 terminal.
exec "$top/build/play/tools/cp437term" "$game" "$@"
