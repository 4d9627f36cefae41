#!/usr/bin/env bash
# Cross-compiles the Windows programs into build-win/: src/app/win32/BraskSerwis.exe (the
# window), src/cli/brask.exe (the command line) and the tests, all linked statically.
# Needs the packages of scripts/packages/windows.txt (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
# The preset "windows" of CMakePresets.json; WIN_BUILD_DIR builds elsewhere.
if [ -n "${WIN_BUILD_DIR:-}" ]; then
  cmake --preset windows -B "$WIN_BUILD_DIR"
  cmake --build "$WIN_BUILD_DIR"
else
  cmake --preset windows
  cmake --build --preset windows
fi
BUILD_DIR=${WIN_BUILD_DIR:-build-win}
echo "built $BUILD_DIR/src/app/win32/BraskSerwis.exe and $BUILD_DIR/src/cli/brask.exe"
