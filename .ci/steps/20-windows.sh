#!/usr/bin/env bash
# The Windows programs: cross-compiled with mingw-w64, tested under Wine (unit tests, brask.exe
# against the Linux brask, the window end to end). The packages come with scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/build-windows.sh
bash scripts/test-windows.sh
