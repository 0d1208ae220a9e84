#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time,
# all at once, from the corpora in tests/fuzz/corpus (new inputs go to a
# scratch directory, the tree stays as it is). Fails when a target finds a
# crash; the reproducer is kept in build-fuzz/crashes/.
#   scripts/fuzz.sh [SECONDS]      (default 60 per target)
#   scripts/fuzz.sh --build-only   (builds the targets, runs nothing)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
seconds=${1:-60}
targets=(prefs project generate catalog preferences savecode highlighter help_files builders webproto)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVELMORA_FUZZ=ON -DVELMORA_HEADLESS_ONLY=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
[ "$seconds" = --build-only ] && exit 0

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p build-fuzz/crashes
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t"
  build-fuzz/bin/fuzz_"$t" -max_total_time="$seconds" -max_len=65536 -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/crashes/"$t"- -print_final_stats=1 \
    "$scratch/$t" tests/fuzz/corpus/"$t" >"$scratch/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz_${targets[$i]}: $(grep -m1 'stat::number_of_executed_units' "$scratch/${targets[$i]}.log" | awk '{print $2}') runs, no crash"
  else
    echo "fuzz_${targets[$i]}: FAILED"
    tail -40 "$scratch/${targets[$i]}.log"
    status=1
  fi
done
exit $status
