#!/usr/bin/env bash
# The whole `brask report` process against dmidecode on the same large table (620 structures).
# Run from the repository after building into build/ (or BUILD_DIR); needs hyperfine.
set -euo pipefail
cd "$(dirname "$0")/.."
table=${1:-../shared/fixtures/smbios/VMWare.bin}
brask=${BUILD_DIR:-build}/src/cli/brask
hyperfine -N --warmup 30 --runs "${RUNS:-500}" \
  "$brask report --from $table" \
  "dmidecode --from-dump $table"
