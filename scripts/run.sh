#!/usr/bin/env bash
# Sets everything up, builds, and runs the program's main job on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/src/cli/brask report
