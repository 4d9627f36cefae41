#!/usr/bin/env bash
# Installs what building and running needs (scripts/packages/run.txt), builds, and runs the
# program on this machine: the window when there is a display, otherwise the label lines and the
# report on the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --run
window=./build/src/app/qt/BraskSerwis
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$window" ]; then
  exec "$window"
fi
if [ ! -x "$window" ]; then
  echo "The window was not built (Qt 6 missing?); here are the label lines and the report."
else
  echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): here are the label lines and the report."
fi
./build/src/cli/brask label
echo
exec ./build/src/cli/brask report
