#!/usr/bin/env bash
# The commands that only read and print load no HTTP, TLS or XML library, and those that show no
# graphics adapter (the help, a table from a file) not libpci either: every object the dynamic
# loader maps for each command, at the start and later through dlopen, as LD_DEBUG names them.
# Usage: loaded-libraries.sh BRASK TABLE
# While libcurl is linked into the program itself (a NEEDED entry of its own), every command
# loads it and its TLS by construction: then only the XML libraries are checked, and the output
# says so.
set -euo pipefail
brask=$1
table=$2
[ -f "$table" ] || { echo "no table at $table: skipped"; exit 77; }
http_linked=
if readelf -d "$brask" | grep -q 'NEEDED.*\[libcurl'; then http_linked=--http-linked; fi
xml='libxml2|libicu[a-z]*|libexpat|libxerces[a-z-]*|libtinyxml[0-9]*|libpugixml'
http='libcurl[a-z-]*|libssl|libcrypto|libgnutls|libnghttp[23]|libssh2?|librtmp|libgssapi_krb5|libkrb5|libldap[0-9.-]*|libpsl|libidn2'
forbidden="^($xml)\.so"
[ "$http_linked" = --http-linked ] || forbidden="^($xml|$http)\.so"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for command in "--help" "report --from $table" "report" "json --from $table" "json" \
  "json --compact --from $table" "label --from $table" "inventory --format ocs --from $table" \
  "inventory --format glpi --from $table"; do
  rm -f "$work"/ld.*
  # $command is split on purpose: the command and its options.
  # shellcheck disable=SC2086
  if ! LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" "$brask" $command >/dev/null 2>"$work/err"; then
    echo "FAILED: brask $command: $(head -3 "$work/err")"
    failed=1
    continue
  fi
  loaded=$(sed -n 's/^ *[0-9]*:[[:space:]]*file=\([^ ]*\) .*generating link map.*/\1/p' "$work"/ld.* |
    xargs -r -n1 basename | sort -u)
  [ -n "$loaded" ] || { echo "FAILED: brask $command: the loader named no object"; failed=1; continue; }
  unused=$forbidden
  case " $command " in
  *" --from "* | " --help ") unused="^(${forbidden#^(}|^(libpci|libudev)\.so" ;;
  esac
  bad=$(grep -E "$unused" <<<"$loaded" || true)
  if [ -n "$bad" ]; then
    echo "FAILED: brask $command loads $(tr "\n" " " <<<"$bad")"
    failed=1
  else
    echo "brask $command: $(wc -l <<<"$loaded") objects, none it does not use"
  fi
done
[ "$http_linked" = --http-linked ] &&
  echo "note: libcurl is linked into brask itself (readelf -d): the HTTP libraries were not checked"
exit "$failed"
