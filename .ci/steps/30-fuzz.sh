#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs each for a bounded time from the seed corpora. Any crash, sanitizer report, broken
# invariant, timeout or memory blow-up fails the step; the input is kept in build-fuzz/findings.
# FUZZ_SECONDS sets the time per target (60 by default); fuzz/README.md tells how to run longer.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-60}
build="build-fuzz"  # the preset's folder
cmake --preset fuzz
cmake --build --preset fuzz

# Seeds: the malformed inputs and sample tables of the tests, and the real dumps beside the
# repository (read in place for the dump target, converted for the table targets).
fixtures=../shared/fixtures/smbios
rm -rf "$build/seeds" "$build/corpus"
"$build/fuzz/brask_fuzz_seeds" "$build/seeds" "$fixtures"
mkdir -p "$build/findings"

run() {
  local target=$1; shift
  mkdir -p "$build/corpus/$target"
  echo "--- fuzz_$target for ${seconds}s"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    "$build/corpus/$target" "$@"
}

dumpSeeds=("$build/seeds/dump")
[ -d "$fixtures" ] && dumpSeeds+=("$fixtures")
run DumpFile "${dumpSeeds[@]}"
run TableReader "$build/seeds/table"
run ReportAndLabel "$build/seeds/table"
run XmlText "$build/seeds/xml"
