#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the headless tests
# also under AddressSanitizer and UndefinedBehaviorSanitizer, the GUI tests
# under xvfb-run. Fails when any test fails.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
jobs=$(nproc)

if [ "$(id -u)" = 0 ]; then
  scripts/setup.sh
else
  scripts/build-scintilla.sh build/scintilla-cache
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

cmake -S . -B build-asan -DVELMORA_HEADLESS_ONLY=ON -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs"

status=0
echo "== headless tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
(cd build-asan && ctest -j"$jobs" --output-on-failure) || status=1
# The code-file reader and the merge, fuzzed for a bounded time: any input
# that breaks the merge's invariant fails the run (the input is kept in
# build-fuzz/ as crash-*).
echo "== fuzzing the code-file reader and the merge (90 s) =="
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVELMORA_FUZZ=ON -DVELMORA_HEADLESS_ONLY=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_savecode
fuzz_corpus=$(mktemp -d)
build-fuzz/bin/fuzz_savecode -max_total_time=90 -max_len=20000 -artifact_prefix=build-fuzz/ \
  "$fuzz_corpus" tests/fuzz/corpus/savecode >build-fuzz/fuzz_savecode.log 2>&1 ||
  { tail -40 build-fuzz/fuzz_savecode.log; status=1; }
rm -rf "$fuzz_corpus"
echo "== all tests (GUI tests under xvfb-run) =="
(cd build && xvfb-run -a -s "-screen 0 1600x1200x24" ctest -j"$jobs" --output-on-failure --timeout 300) || status=1
exit $status
