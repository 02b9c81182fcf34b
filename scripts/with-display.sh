#!/usr/bin/env bash
# Runs a command with an X display: the current one if it answers, else a private Xvfb that is
# stopped when the command ends. With --own the display is always a private one; --screen WxH (after
# --own) gives that display's size, 1024x768 by default.
#
# -noreset: by default Xvfb resets when its last client leaves, and a client that connects during
# the reset is refused ("Can't open display"). A game that quits while the next one starts, or
# xdotool looking for a window just after a game ended, would then fail now and again.
set -euo pipefail
own=
screen=1024x768
if [ "${1:-}" = --own ]; then
  own=1
  shift
fi
if [ "${1:-}" = --screen ]; then
  screen="$2"
  shift 2
fi
if [ -z "$own" ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 ${screen}x24 -noreset" "$@"
