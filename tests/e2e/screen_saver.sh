#!/usr/bin/env bash
# The screen kept awake while a game is played with a pad alone, and only then, as the desktop
# sees it: tests/screensaver's suite, on a private Xvfb whose screen saver comes on after 2 s
# without input (xset s 2 0), each half on a private session bus (dbus-run-session).
#  - No one answers for org.freedesktop.ScreenSaver on the bus (a bare window manager's desktop):
#    X's own screen saver, read back through MIT-SCREEN-SAVER, stays off through four timeouts of
#    pad play, and comes on again after a pause and after a game over.
#  - A stand-in for GNOME's and KDE's service (tests/e2e/lib/screensaver_service.py) answers: it is asked
#    to Inhibit when a game starts and to UnInhibit, with its cookie, at the pause and the game
#    over, and nothing else.
set -euo pipefail
build="$1"

# shellcheck source=tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
needs xset dbus-run-session gdbus
/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null ||
  skip "Debian's python3-dbus and python3-gi are not installed (scripts/setup.sh --tests installs them)"
suite=$(realpath "$build/tests/test_screensaver")
[ -x "$suite" ] || fail "no $suite: build the tests first"
service=$(realpath tests/e2e/lib/screensaver_service.py)
own_display "$@"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Xvfb keeps this setting, as it was started with -noreset.
xset s 2 0
cd "$build"
dbus-run-session -- "$suite" --gtest_filter='*XScreenSaver*' ||
  fail "X's screen saver did not follow the game's state"

# on_the_bus LOG SERVICE SUITE: runs in the private session: the stand-in service first, the
# suite once the service's name is on the bus.
# shellcheck disable=SC2016
on_the_bus='
  /usr/bin/python3 "$2" "$1" &
  service=$!
  trap "kill $service" EXIT
  gdbus wait --session --timeout 30 org.freedesktop.ScreenSaver
  SKITTERFEN_INHIBIT_LOG="$1" "$3" --gtest_filter="*SessionBus*"'
dbus-run-session -- bash -c "$on_the_bus" on_the_bus "$scratch/inhibits.log" "$service" "$suite" ||
  fail "the stand-in ScreenSaver service was not asked as the game's state says: $(cat "$scratch/inhibits.log" 2>/dev/null)"
echo "screen saver: held off while the pad plays, and only then, through X and through the session bus"
