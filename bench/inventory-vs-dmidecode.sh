#!/usr/bin/env bash
# The whole `brask inventory` process (GLPI's JSON and OCS's XML) against dmidecode on the same
# large table (620 structures): dmidecode prints its text, brask the inventory document. Run from
# the repository after building (a Release build gives the figures that count, e.g.
# BUILD_DIR=build-release); needs hyperfine and python3. Both orders are run, since on a busy
# machine the later command tends to fare worse; the medians and quartiles are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
table=${1:-../shared/fixtures/smbios/VMWare.bin}
brask=${BUILD_DIR:-build}/src/cli/brask
runs=${RUNS:-300}
glpi="$brask inventory --format glpi --from $table"
ocs="$brask inventory --format ocs --from $table"
dmi="dmidecode --from-dump $table"
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
hyperfine -N --warmup 30 --runs "$runs" --export-json "$results/1.json" "$glpi" "$ocs" "$dmi"
hyperfine -N --warmup 30 --runs "$runs" --export-json "$results/2.json" "$dmi" "$ocs" "$glpi"
python3 - "$results"/1.json "$results"/2.json <<'PY'
import json, sys
for path in sys.argv[1:]:
    for r in json.load(open(path))["results"]:
        t = sorted(r["times"])
        q = lambda p: t[int(p * (len(t) - 1))] * 1e3
        print("%-40s median %6.2f ms  quartiles %6.2f-%6.2f ms  user %5.2f ms  sys %5.2f ms"
              % (r["command"].split(" --from")[0][-40:], q(0.5), q(0.25), q(0.75),
                 r["user"] * 1e3, r["system"] * 1e3))
PY
