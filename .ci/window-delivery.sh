# shellcheck shell=bash
# Sourced by the CI steps that press a window's "Zapisz i zamknij" with BraskSerwis.ini asking
# for the GLPI file and naming a running OCS server (scripts/ocs-server.sh).

# Checks that the folder $1/Komputery holds the label and its GLPI file of the same name, nothing
# else, and that the server holds one machine of the GLPI file's device id. Sets `label`, `glpi`
# and `deviceid`; a fault goes to the step's own `fail`.
check_window_delivery() {
  local written machines
  mapfile -t written < <(cd "$1/Komputery" && ls -A)
  if ! { [ "${#written[@]}" -eq 2 ] && [[ ${written[0]} == *.json ]] && [[ ${written[1]} == *.txt ]]; }; then
    fail "the window wrote ${written[*]}, not a label and its GLPI file"
  fi
  glpi=${written[0]}
  label=${written[1]}
  [ "${glpi%.json}" = "${label%.txt}" ] || fail "the GLPI file has not the label's name: ${written[*]}"
  deviceid=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["deviceid"])' \
    "$1/Komputery/$glpi")
  machines=$(bash scripts/ocs-server.sh sql "SELECT COUNT(*) FROM hardware WHERE DEVICEID='$deviceid'")
  [ "$machines" = 1 ] || fail "the server holds $machines machines of the device id $deviceid"
}
