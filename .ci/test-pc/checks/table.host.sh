# shellcheck shell=bash
# Sourced by the test PC step with the check's results in the current folder: brask read the
# live table (/sys/firmware/dmi/tables) whole and says of it what dmidecode says, and what QEMU
# was told to put there (smbios.txt).
[ "$(cat dump.status)" = 0 ] || fail "brask dump failed: $(cat dump.err)"
tail -c +9 dump.bin | cmp -s - dmi.bin || fail "brask dump's table is not /sys/firmware/dmi/tables/DMI"
for f in label report json; do
  [ ! -s "$f.err" ] || fail "brask $f warned: $(cat "$f.err")"
done

# The table holds what QEMU was given, so the comparisons below compare real text.
expect_string() {
  [ "$(awk -F'\t' -v k="$1" '$1 == k {print $2}' dmidecode-strings.tsv)" = "$2" ] ||
    fail "dmidecode -s $1 is not \"$2\": $(grep "^$1" dmidecode-strings.tsv)"
}
expect_string system-manufacturer "Brask Test Computers"
expect_string system-serial-number BTC-000123
expect_string system-uuid 5a0c2e1b-7d3f-4e8a-9b6c-0d1e2f3a4b5c  # dmidecode: lower case
expect_string baseboard-product-name TB-100
expect_string processor-version "Brask Test CPU @ 2.00GHz"

# Each string dmidecode reads is the field of brask json's structure, and shows in the report.
/usr/bin/python3 - machine.json dmidecode-strings.tsv dmidecode-memory.txt <<'PY' || fail "brask json differs from dmidecode"
import json, re, sys
document = json.load(open(sys.argv[1]))
fields = {
    "bios-vendor": (0, "vendor"), "bios-version": (0, "bios_version"),
    "bios-release-date": (0, "bios_release_date"),
    "system-manufacturer": (1, "manufacturer"), "system-product-name": (1, "product_name"),
    "system-version": (1, "version"), "system-serial-number": (1, "serial_number"),
    "system-uuid": (1, "uuid"), "system-family": (1, "family"),
    "baseboard-manufacturer": (2, "manufacturer"), "baseboard-product-name": (2, "product"),
    "baseboard-version": (2, "version"), "baseboard-serial-number": (2, "serial_number"),
    "baseboard-asset-tag": (2, "asset_tag"),
    "chassis-manufacturer": (3, "manufacturer"), "chassis-version": (3, "version"),
    "chassis-serial-number": (3, "serial_number"), "chassis-asset-tag": (3, "asset_tag_number"),
    "processor-manufacturer": (4, "processor_manufacturer"),
    "processor-version": (4, "processor_version"),
}
first = {}
for s in document["structures"]:
    first.setdefault(s["type"], s.get("fields", {}))
bad = 0
for line in open(sys.argv[2], encoding="utf-8"):
    keyword, value = line.rstrip("\n").split("\t")
    kind, name = fields[keyword]
    got = first.get(kind, {}).get(name)
    if keyword == "system-uuid" and got:  # dmidecode writes it in lower case, brask in upper
        got = got.lower()
    if got != value:
        print(f"{keyword}: dmidecode says {value!r}, brask json {got!r}")
        bad += 1
# Memory: the sizes of the memory devices, dmidecode's "Size: N MB|GB" lines.
units = {"MB": 2**20, "GB": 2**30}
expected = sum(int(n) * units[u] for n, u in re.findall(r"^\tSize: (\d+) ([MG]B)$",
                                                        open(sys.argv[3]).read(), re.M))
got = sum(s["fields"].get("size", 0) for s in document["structures"] if s["type"] == 17)
if expected != got or expected == 0:
    print(f"memory: dmidecode says {expected} bytes, brask json {got}")
    bad += 1
sys.exit(bad)
PY
# (The report shows the UUID as its 16 bytes stand in the table; brask json as dmidecode does.)
while IFS=$'\t' read -r keyword value; do
  [ -z "$value" ] || [ "$keyword" = system-uuid ] || grep -qF -- "$value" report.txt ||
    fail "the report lacks $keyword \"$value\""
done <dmidecode-strings.tsv

# The label lines: the live table's processor and memory, as brask reads them from the dump.
mapfile -t label <label.txt
[ "${#label[@]}" -eq 3 ] || fail "brask label printed ${#label[@]} lines"
[[ ${label[0]} == "Procesor: Brask Test CPU @ 2.00GHz"* ]] || fail "label: ${label[0]}"
[[ ${label[1]} == "Pamięć: 1 GB"* ]] || fail "label: ${label[1]}"
mapfile -t from_dump < <("$BRASK" label --from dump.bin)
[ "${label[*]:0:2}" = "${from_dump[*]:0:2}" ] ||
  fail "the live label \"${label[*]:0:2}\" is not the dump's \"${from_dump[*]:0:2}\""
echo "ok: the live table: dump whole, $(wc -l <dmidecode-strings.tsv) fields and the memory as dmidecode reads them; label: ${label[0]} / ${label[1]}"
