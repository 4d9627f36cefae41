#!/usr/bin/env bash
# The whole `brask json` process against dmidecode on the same large table (620 structures):
# dmidecode prints text, brask the JSON document. Run from the repository after building
# (a Release build gives the figures that count: BUILD_DIR=build-release); needs hyperfine.
# Both orders are run, since on a busy machine the later command tends to fare worse.
set -euo pipefail
cd "$(dirname "$0")/.."
table=${1:-../shared/fixtures/smbios/VMWare.bin}
brask=${BUILD_DIR:-build}/src/cli/brask
runs=${RUNS:-500}
json="$brask json --from $table"
dmi="dmidecode --from-dump $table"
hyperfine -N --warmup 30 --runs "$runs" "$json" "$dmi"
hyperfine -N --warmup 30 --runs "$runs" "$dmi" "$json"
