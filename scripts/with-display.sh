#!/usr/bin/env bash
# Runs a command with an X display: the current one if it answers, else a private Xvfb that is
# stopped when the command ends.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
