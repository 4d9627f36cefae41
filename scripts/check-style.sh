#!/usr/bin/env bash
# Fails on the slips a reviewer should never have to point out: a C++ file that clang-format
# would change (.clang-format), and a shellcheck finding in any script (*.sh, .ci/run, and every
# file that starts with a bash shebang). Covers the files git knows, committed or new; installs
# only its own tools first (scripts/packages/style.txt). Fix formatting with
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh scripts/packages/style.txt

cpp=() scripts=()
while IFS= read -r -d '' f; do
  [ -f "$f" ] || continue  # deleted, not yet committed
  case "$f" in
    *.cpp | *.h) cpp+=("$f") ;;
    *.sh | .ci/run) scripts+=("$f") ;;
    *) if head -n 1 "$f" | grep -Eq '^#!.*\b(ba|da)?sh\b'; then scripts+=("$f"); fi ;;
  esac
done < <(git ls-files -z --cached --others --exclude-standard)
if [ ${#cpp[@]} -eq 0 ] || [ ${#scripts[@]} -eq 0 ]; then
  echo "no C++ files or no scripts found: not a git checkout?" >&2
  exit 1
fi

status=0
echo "clang-format: ${#cpp[@]} C++ files"
clang-format --dry-run --Werror "${cpp[@]}" || status=1
echo "shellcheck: ${#scripts[@]} scripts"
shellcheck "${scripts[@]}" || status=1
[ $status -eq 0 ] || echo "style check failed: see above (clang-format -i FILE fixes the formatting)" >&2
exit $status
