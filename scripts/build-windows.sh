#!/usr/bin/env bash
# Cross-compiles the Windows programs into build-win/: src/app/win32/BraskSerwis.exe (the
# window), src/cli/brask.exe (the command line) and the tests, all linked statically.
# Needs the packages of scripts/packages/windows.txt (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${WIN_BUILD_DIR:-build-win}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.toolchain.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBRASK_BUILD_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$BUILD_DIR" -j2
echo "built $BUILD_DIR/src/app/win32/BraskSerwis.exe and $BUILD_DIR/src/cli/brask.exe"
