#!/usr/bin/env bash
# The real window on a virtual display: both tabs must open and be captured.
set -euo pipefail
cd "$(dirname "$0")/../.."
export BUILD_DIR=${BUILD_DIR:-build}
bash scripts/screenshots.sh "$BUILD_DIR/screenshots"
