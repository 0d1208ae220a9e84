#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the headless tests
# and the GUI tests also under AddressSanitizer and UndefinedBehaviorSanitizer
# (each GUI test on an X server of its own), the fuzz targets for a bounded
# time (FUZZ_SECONDS each, all at once), the rest under xvfb-run. Fails when
# any test fails.
#
# Three trees: build (the programs), build-asan (one sanitizer build for the
# headless and the GUI tests) and build-fuzz (clang, libFuzzer). Once the
# programs are built, the fuzz targets are built and run at the lowest
# priority, and the sanitizer tree builds at a low one while the programs'
# tests run: the GUI tests mostly wait for their X servers, and the builds
# take the cores they leave.
# VELMORA_CI_TIMES=1 prints how long each phase took.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-90}
# Ninja schedules the compiles of every target at once (make waits for a
# target's libraries first); new trees only, an existing one keeps its own.
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then export CMAKE_GENERATOR=Ninja; fi

phase_start=$SECONDS
phase() {
  if [ "${VELMORA_CI_TIMES:-0}" = 1 ]; then echo "== phase took $((SECONDS - phase_start)) s: $1"; fi
  phase_start=$SECONDS
}

if [ "$(id -u)" = 0 ]; then
  scripts/setup.sh
else
  scripts/build-scintilla.sh build/scintilla-cache
fi
phase "set-up"

# The programs without debug information (it costs a quarter of the build); the
# sanitizer tree has it, for the stacks of a failure.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
phase "build"

status=0
# Every fuzz target at once, for a bounded time, beside everything after
# this: an input that crashes one or breaks the merge's invariant (or a fuzz
# target that does not build) fails the run. At the lowest priority, so the
# GUI tests' timing is what it is on an idle machine.
fuzz_log=$(mktemp "${TMPDIR:-/tmp}/velmora-fuzz-log.XXXXXX")
nice -n 19 scripts/fuzz.sh "$fuzz_seconds" >"$fuzz_log" 2>&1 &
fuzz_pid=$!

# The sanitizer build: only what the tests need, with the Scintilla build of
# the main tree. It runs beside the programs' tests, below their priority.
asan_log=$(mktemp "${TMPDIR:-/tmp}/velmora-asan-log.XXXXXX")
(
  cmake -S . -B build-asan -DVELMORA_HEADLESS_ONLY=OFF -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    -DSCINTILLA_CACHE="$here/build/scintilla-cache" >/dev/null
  nice -n 10 cmake --build build-asan -j"$jobs" --target unit_tests gui_tests Velmora
) >"$asan_log" 2>&1 &
asan_pid=$!

echo "== all tests (GUI tests under xvfb-run; the sanitizer build meanwhile) =="
(cd build && xvfb-run -a -s "-screen 0 1600x1200x24" ctest -j"$jobs" --output-on-failure --timeout 300) || status=1
phase "all tests"

asan_built=1
wait "$asan_pid" || asan_built=0
if [ "$asan_built" = 0 ]; then
  cat "$asan_log"
  echo "the sanitizer build failed"
  status=1
fi
rm -f "$asan_log"
phase "rest of the sanitizer build"

if [ "$asan_built" = 1 ]; then
  echo "== headless tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
  (cd build-asan && ctest -LE gui -j"$jobs" --output-on-failure) || status=1
  phase "headless tests under the sanitizers"

  echo "== GUI tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
  (cd build-asan && ctest -L gui -j"$jobs" --output-on-failure --timeout 300) || status=1
  phase "GUI tests under the sanitizers"
fi

echo "== fuzz targets, ${fuzz_seconds} s, all at once =="
wait "$fuzz_pid" || status=1
cat "$fuzz_log"
rm -f "$fuzz_log"
phase "rest of the fuzzing"
exit $status
