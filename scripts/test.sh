#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the headless tests
# and the GUI tests also under AddressSanitizer and UndefinedBehaviorSanitizer
# (each GUI test on an X server of its own), the fuzz targets for a bounded
# time (FUZZ_SECONDS each, all at once), the rest under xvfb-run. Fails when
# any test fails.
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
# The GUI tests under the sanitizers: only what they need, with the
# Scintilla build of the main tree.
cmake -S . -B build-asan-gui -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DSCINTILLA_CACHE="$here/build/scintilla-cache" >/dev/null
cmake --build build-asan-gui -j"$jobs" --target gui_tests Velmora

status=0
echo "== headless tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
(cd build-asan && ctest -j"$jobs" --output-on-failure) || status=1
echo "== GUI tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
(cd build-asan-gui && ctest -L gui -j"$jobs" --output-on-failure --timeout 300) || status=1
# Every fuzz target at once, for a bounded time: an input that crashes one
# or breaks the merge's invariant fails the run.
echo "== fuzz targets, ${FUZZ_SECONDS:-90} s, all at once =="
scripts/fuzz.sh "${FUZZ_SECONDS:-90}" || status=1
echo "== all tests (GUI tests under xvfb-run) =="
(cd build && xvfb-run -a -s "-screen 0 1600x1200x24" ctest -j"$jobs" --output-on-failure --timeout 300) || status=1
exit $status
