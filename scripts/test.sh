#!/usr/bin/env bash
# Sets everything up (every package list), builds with warnings as errors, and runs the whole
# test suite. PRESET (default test) and BUILD_DIR choose the build as in scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
PRESET=${PRESET:-test}
if [ -n "${BUILD_DIR:-}" ]; then
  ctest --preset "$PRESET" --test-dir "$BUILD_DIR" -j"$(nproc)"
else
  ctest --preset "$PRESET" -j"$(nproc)"
fi
