#!/usr/bin/env bash
# Runs one GUI test on an X server of its own. ctest runs GUI tests in
# parallel; on one shared server, tests that move the pointer, type keys or
# take the focus would act on each other's windows. Xvfb picks a free
# display itself (-displayfd), so parallel starts never race for a number.
# Listing the tests needs no display; without Xvfb the test runs on the
# display it was given. What GTK keeps for the user (recently used files of
# the file dialogs) goes to a data directory of the test's own.
set -u

case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac
if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi

data=$(mktemp -d "${TMPDIR:-/tmp}/velmora-gui-test.XXXXXX")
export XDG_DATA_HOME="$data"

coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp -noreset 2>/dev/null; }
xvfb_pid=$XVFB_PID
test_pid=""
# Ends the test and the server. Xvfb now and then misses a TERM: it gets a
# KILL after two seconds, and nothing waits for it without a bound.
finish() {
  [ -n "$test_pid" ] && kill "$test_pid" 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
  for _ in $(seq 20); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$xvfb_pid" 2>/dev/null
  rm -rf "$data"
}
trap finish EXIT
trap 'exit 143' TERM INT

number=""
read -r -t 20 number <&"${XVFB[0]}"
if [ -z "$number" ]; then
  echo "own-display.sh: Xvfb did not start" >&2
  exit 1
fi

# In the background, so that a signal to this script reaches the test too.
DISPLAY=":$number" "$@" &
test_pid=$!
wait "$test_pid"
status=$?
test_pid=""
exit "$status"
