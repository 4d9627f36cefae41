#!/usr/bin/env bash
# brask send against a real OCS Inventory NG server (Debian's packages, scripts/ocs-server.sh, on
# 127.0.0.1 only): every real table lands as a machine of its own whose bios, memories and cpus
# rows hold what dmidecode reads (every memory socket a row, the empty ones without a capacity;
# as many cpus as the system runs); sent again it updates that machine; read live (monitors, a
# battery, a disk) the same machine, whose monitors, batteries and storages rows hold what was
# sent; a saved document the same; basic authentication, HTTPS with --ca-file, and brask.exe under Wine, over HTTPS with
# --ca-file too. Every way of failing ends with exit 1 and one line naming the server and the
# cause, within the bound; the time each took is printed.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
BRASK=$ROOT/${BUILD_DIR:-build}/src/cli/brask
BRASK_EXE=$ROOT/build-win/src/cli/brask.exe
SAMPLE=$ROOT/${BUILD_DIR:-build}/tests/inventory/inventory_sample
FIXTURES=$ROOT/../shared/fixtures/smbios
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
sql() { bash scripts/ocs-server.sh sql "$1"; }

started=$SECONDS
url=$(bash scripts/ocs-server.sh start 2>/dev/null)
echo "server at $url after $((SECONDS - started)) s"
{ read -r https_url; read -r ca_file; } < <(bash scripts/ocs-server.sh https)
{ read -r auth_url; read -r auth_password; } < <(bash scripts/ocs-server.sh auth)

# A run's own device ids, so that machines of earlier runs never count.
run=$(date +%s)-$$
stamp=2026-01-02-03-04-05

# An agent document with the sections the server checks: HARDWARE (with the section mask
# CHECKSUM), BIOS, one memory module, one processor.
document() { # FILE DEVICEID NAME [CHECKSUM element]
  cat >"$1" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<REQUEST>
  <DEVICEID>$2</DEVICEID>
  <QUERY>INVENTORY</QUERY>
  <CONTENT>
    <HARDWARE><NAME>$3</NAME><MEMORY>8192</MEMORY>${4-<CHECKSUM>2097151</CHECKSUM>}</HARDWARE>
    <BIOS><SMANUFACTURER>Zakład &amp; Syn</SMANUFACTURER><SMODEL>Model 7</SMODEL>
      <SSN>SN-$run</SSN><BVERSION>1.2.3</BVERSION><BDATE>03/14/2024</BDATE></BIOS>
    <MEMORIES><CAPACITY>8192</CAPACITY><TYPE>DDR4</TYPE><SPEED>3200</SPEED>
      <NUMSLOTS>1</NUMSLOTS><CAPTION>DIMM 0</CAPTION></MEMORIES>
    <CPUS><TYPE>Example CPU 3000</TYPE><CORES>4</CORES><LOGICAL_CPUS>8</LOGICAL_CPUS></CPUS>
  </CONTENT>
</REQUEST>
EOF
}

# One machine for a device id: its hardware ID (empty when none, fails when several).
machine_id() {
  local ids
  ids=$(sql "SELECT ID FROM hardware WHERE DEVICEID='$1'")
  [ "$(printf '%s' "$ids" | grep -c .)" -le 1 ] || fail "$1 is more than one machine: $ids"
  echo "$ids"
}

echo "--- every real table lands as its own machine, its rows as dmidecode reads them"
declare -A machine_of
if [ -d "$FIXTURES" ]; then
  for table in "$FIXTURES"/*; do
    [ "${table##*.}" = md ] && continue
    name=$(basename "$table")
    out=$("$BRASK" send --server "$url" --from "$table" --name "Table $name") ||
      fail "send --from $name: $out"
    id=${out%%: *}
    hw=$(machine_id "$id")
    [ -n "$hw" ] || fail "$name: no machine $id"
    for other in "${!machine_of[@]}"; do
      [ "${machine_of[$other]}" != "$hw" ] || fail "$name and $other are one machine ($hw)"
    done
    machine_of[$name]=$hw
    /usr/bin/python3 tests/inventory/ocs_rows_match_dmidecode.py "$BRASK" "$table" "$hw" ||
      fail "$name: the server's rows differ"
    sockets=$(sql "SELECT COUNT(*), SUM(CAPACITY IS NULL OR CAPACITY=0) FROM memories WHERE HARDWARE_ID=$hw")
    echo "$name: machine $hw, $out; $(sql "SELECT PROCESSORN FROM hardware WHERE ID=$hw") processors," \
      "memory sockets (all, empty): ${sockets//$'\t'/, }"
  done
  table=$FIXTURES/VMWare.bin
  if [ -f "$table" ]; then
    # 128 processor sockets, 126 of them "Populated, Disabled By BIOS": the machine runs 2.
    [ "$(sql "SELECT PROCESSORN, (SELECT COUNT(*) FROM cpus WHERE HARDWARE_ID=h.ID) FROM hardware h
             WHERE ID=${machine_of[VMWare.bin]}")" = 2$'\t'2 ] ||
      fail "VMWare.bin: $(sql "SELECT PROCESSORN FROM hardware WHERE ID=${machine_of[VMWare.bin]}") processors"
    out=$("$BRASK" send --server "$url" --from "$table" --name "Renamed $run")
    [ "$(machine_id "${out%%: *}")" = "${machine_of[VMWare.bin]}" ] ||
      fail "VMWare.bin sent again is another machine"
    [ "$(sql "SELECT NAME FROM hardware WHERE ID=${machine_of[VMWare.bin]}")" = "Renamed $run" ] ||
      fail "VMWare.bin sent again: the name was not replaced"
    echo "VMWare.bin sent again: the same machine, renamed"
  fi
  echo "--- a table read live: its monitors, battery and disk as the server's rows"
  # The built machine's live parts (two displays, the system's reading of a battery, a disk)
  # with a table that has a battery of its own (the reading joins it: one row) and with one that
  # has none (the reading's own row), written by the tests' inventory_sample.
  for name in Lenovo-ThinkPad-T480.bin Gigabyte-GA-MA74GMT-S2.bin; do
    [ -n "${machine_of[$name]:-}" ] || fail "no fixture $name"
    "$SAMPLE" ocs "$FIXTURES/$name" >"$tmp/live.xml"
    out=$("$BRASK" send --server "$url" --file "$tmp/live.xml") || fail "send live $name: $out"
    hw=$(machine_id "${out%%: *}")
    [ "$hw" = "${machine_of[$name]}" ] || fail "$name read live is machine $hw, its table's ${machine_of[$name]}"
    /usr/bin/python3 tests/inventory/ocs_rows_match_document.py "$tmp/live.xml" "$hw" \
      MONITORS BATTERIES STORAGES || fail "$name read live: the server's rows differ"
    echo "$name read live: machine $hw, battery $(sql "SELECT NAME, DESIGNCAPACITY FROM batteries
      WHERE HARDWARE_ID=$hw" | tr '\t' ' ')"
  done
else
  echo "no fixtures at $FIXTURES: only saved documents sent"
fi

echo "--- a saved document lands, and sent again updates the same machine"
id1=send-$run-$stamp
document "$tmp/a.xml" "$id1" "PC-$run"
out=$("$BRASK" send --server "$url" --file "$tmp/a.xml")
[[ $out == "$id1: "*ACCOUNT_UPDATE ]] || fail "send printed \"$out\""
hw=$(machine_id "$id1")
[ -n "$hw" ] || fail "no machine $id1 in the database"
[ "$(sql "SELECT NAME, MEMORY FROM hardware WHERE ID=$hw")" = "PC-$run"$'\t'8192 ] ||
  fail "hardware row: $(sql "SELECT NAME, MEMORY FROM hardware WHERE ID=$hw")"
[ "$(sql "SELECT SMANUFACTURER, SMODEL, SSN, BVERSION FROM bios WHERE HARDWARE_ID=$hw")" = \
  "Zakład & Syn"$'\t'"Model 7"$'\t'"SN-$run"$'\t'1.2.3 ] || fail "bios row: $(sql "SELECT * FROM bios WHERE HARDWARE_ID=$hw")"
[ "$(sql "SELECT CAPACITY, TYPE, SPEED FROM memories WHERE HARDWARE_ID=$hw")" = 8192$'\t'DDR4$'\t'3200 ] ||
  fail "memories: $(sql "SELECT * FROM memories WHERE HARDWARE_ID=$hw")"
[ "$(sql "SELECT TYPE, CORES, LOGICAL_CPUS FROM cpus WHERE HARDWARE_ID=$hw")" = "Example CPU 3000"$'\t'4$'\t'8 ] ||
  fail "cpus: $(sql "SELECT * FROM cpus WHERE HARDWARE_ID=$hw")"
document "$tmp/a.xml" "$id1" "Renamed-$run"
"$BRASK" send --server "$url" --file "$tmp/a.xml" >/dev/null
[ "$(machine_id "$id1")" = "$hw" ] || fail "sent again, $id1 is no longer machine $hw"
[ "$(sql "SELECT NAME FROM hardware WHERE ID=$hw")" = "Renamed-$run" ] || fail "the name was not replaced"
[ "$(sql "SELECT COUNT(*) FROM memories WHERE HARDWARE_ID=$hw")" = 1 ] || fail "memories doubled"
echo "machine $hw: rows as sent, updated in place"

echo "--- basic authentication, HTTPS with --ca-file"
id2=auth-$run-$stamp
document "$tmp/b.xml" "$id2" "Auth-$run"
out=$(BRASK_SERVER_PASSWORD=$auth_password "$BRASK" send --server "$auth_url" --file "$tmp/b.xml" \
  2>"$tmp/auth-err")
if [[ $out != "$id2: "* ]] || [ -z "$(machine_id "$id2")" ]; then fail "with the password: $out"; fi
# The password went over plain http: one warning line says so.
plain_warning="brask: warning: the password for ${auth_url/technik@/} travels unencrypted over http://; an https:// address keeps it from others on the way"
[ "$(cat "$tmp/auth-err")" = "$plain_warning" ] || fail "the warning over http: $(cat "$tmp/auth-err")"
id3=https-$run-$stamp
document "$tmp/c.xml" "$id3" "Https-$run"
out=$("$BRASK" send --server "$https_url" --ca-file "$ca_file" --file "$tmp/c.xml" 2>&1)
if [[ $out != "$id3: "* ]] || [ -z "$(machine_id "$id3")" ]; then fail "https with --ca-file: $out"; fi
echo "both landed"

# Each failure: exit 1, one line naming the server and the cause (after the line $warning, when
# that is set), within the seconds given.
failure() { # WHAT SECONDS SERVER CAUSE -- COMMAND...
  local what=$1 bound=$2 server=$3 cause=$4 start err status elapsed
  shift 5
  start=$(date +%s%N)
  set +e
  err=$("$@" 2>&1 >/dev/null)
  status=$?
  set -e
  elapsed=$((($(date +%s%N) - start) / 1000000))
  [ "$status" -eq 1 ] || fail "$what: exit $status, not 1"
  [ "$err" = "${warning:+$warning$'\n'}brask: cannot send to $server: $cause" ] ||
    fail "$what: \"$err\""
  [ "$elapsed" -lt $((bound * 1000)) ] || fail "$what: $elapsed ms, over $bound s"
  [[ $err != *"$auth_password"* ]] || fail "$what: the password is in the message"
  printf '%-45s %6d ms  %s\n' "$what" "$elapsed" "$cause"
}

echo "--- failures"
document "$tmp/no-checksum.xml" "broken-$run-$stamp" "Broken" ""
failure "a wrong path" 5 http://127.0.0.1/wrong "the server answered HTTP 404 (no inventory server at that path)" \
  -- "$BRASK" send --server http://127.0.0.1/wrong --file "$tmp/a.xml"
failure "a server that answers 500" 5 "$url" "the server answered HTTP 500 (the server failed on the document)" \
  -- "$BRASK" send --server "$url" --file "$tmp/no-checksum.xml"
failure "a port nobody listens on" 5 http://127.0.0.1:9/ocsinventory \
  "connection refused: nothing listens on that port" \
  -- "$BRASK" send --server http://127.0.0.1:9/ocsinventory --file "$tmp/a.xml"
failure "HTTPS, self-signed, no --ca-file" 5 "$https_url" \
  "the server's certificate is not trusted (SSL certificate problem: self-signed certificate)" \
  -- "$BRASK" send --server "$https_url" --file "$tmp/a.xml"
failure "HTTPS, another certificate in --ca-file" 5 "$https_url" \
  "the server's certificate is not trusted (SSL certificate problem: self-signed certificate)" \
  -- "$BRASK" send --server "$https_url" --ca-file /etc/ssl/certs/ca-certificates.crt --file "$tmp/a.xml"
warning=$plain_warning failure "a wrong password" 5 "${auth_url/technik@/}" \
  "the server answered HTTP 401 (the user name or password was not accepted)" \
  -- env BRASK_SERVER_PASSWORD=wrong "$BRASK" send --server "$auth_url" --file "$tmp/a.xml"
# Without a network (a namespace of its own, nothing leaves the machine) no name resolves.
if unshare -n true 2>/dev/null; then
  failure "a name that does not resolve" 15 http://ocs.invalid/ocsinventory \
    "the name ocs.invalid does not resolve" \
    -- unshare -n "$BRASK" send --server http://ocs.invalid/ocsinventory --file "$tmp/a.xml"
fi
bash scripts/ocs-server.sh stop
failure "a stopped server" 5 "$url" "connection refused: nothing listens on that port" \
  -- "$BRASK" send --server "$url" --file "$tmp/a.xml"
bash scripts/ocs-server.sh start >/dev/null 2>&1

echo "--- brask.exe under Wine"
if [ -f "$BRASK_EXE" ]; then
  export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX=$ROOT/build-win/prefix
  id4=wine-$run-$stamp
  document "$tmp/d.xml" "$id4" "Wine-$run"
  out=$(wine "$BRASK_EXE" send --server "$url" --file "Z:$tmp/d.xml" 2>&1 | tr -d '\r')
  if [[ $out != "$id4: "*ACCOUNT_UPDATE ]] || [ -z "$(machine_id "$id4")" ]; then
    fail "brask.exe send: $out"
  fi
  echo "brask.exe: $out"
  if [ -f "$FIXTURES/VMWare.bin" ]; then
    out=$(wine "$BRASK_EXE" send --server "$url" --from "Z:$FIXTURES/VMWare.bin" --name "Wine $run" \
      2>&1 | tr -d '\r')
    hw=$(machine_id "${out%%: *}")
    if [ "$hw" != "${machine_of[VMWare.bin]}" ] ||
      [ "$(sql "SELECT NAME FROM hardware WHERE ID=$hw")" != "Wine $run" ]; then
      fail "brask.exe send --from VMWare.bin: $out (machine $hw)"
    fi
    echo "brask.exe --from VMWare.bin: $out"
  fi
  id5=wine-https-$run-$stamp
  document "$tmp/e.xml" "$id5" "Wine-Https-$run"
  out=$(wine "$BRASK_EXE" send --server "$https_url" --ca-file "Z:$ca_file" --file "Z:$tmp/e.xml" \
    2>&1 | tr -d '\r')
  if [[ $out != "$id5: "*ACCOUNT_UPDATE ]] || [ -z "$(machine_id "$id5")" ]; then
    fail "brask.exe send over HTTPS with --ca-file: $out"
  fi
  echo "brask.exe over HTTPS with --ca-file: $out"
  # brask.exe's message without the CR LF of a Windows program.
  wine_brask() {
    local status=0
    wine "$BRASK_EXE" "$@" 2>"$tmp/wine-err" || status=$?
    tr -d '\r' <"$tmp/wine-err" >&2
    return "$status"
  }
  # Under Wine the bound is the connection's, 10 s: Wine's start and its first read of the host's
  # certificates take seconds of their own. Its WinHTTP reports a certificate it refuses against
  # its own store as a failed handshake (Windows as a secure failure, with the certificate's
  # fault).
  failure "brask.exe: HTTPS, self-signed, no --ca-file" 10 "$https_url" "the TLS handshake failed" \
    -- wine_brask send --server "$https_url" --file "Z:$tmp/d.xml"
  id6=wine-refused-$run-$stamp
  document "$tmp/f.xml" "$id6" "Wine-Refused-$run"
  failure "brask.exe: HTTPS, another CA in --ca-file" 10 "$https_url" \
    "the server's certificate is not trusted (127.0.0.1 is issued by no certificate of Z:/etc/ssl/certs/ca-certificates.crt)" \
    -- wine_brask send --server "$https_url" --ca-file Z:/etc/ssl/certs/ca-certificates.crt \
    --file "Z:$tmp/f.xml"
  [ -z "$(machine_id "$id6")" ] || fail "brask.exe: refused by its certificate, $id6 landed all the same"
  failure "brask.exe: a port nobody listens on" 10 http://127.0.0.1:9/ocsinventory \
    "connection refused: nothing listens on that port" \
    -- wine_brask send --server http://127.0.0.1:9/ocsinventory --file "Z:$tmp/d.xml"
elif [ -n "${CI:-}" ]; then
  fail "no $BRASK_EXE (the Windows step builds it)"
else
  echo "no $BRASK_EXE: skipped"
fi
echo "OCS delivery checked in $((SECONDS - started)) s"
