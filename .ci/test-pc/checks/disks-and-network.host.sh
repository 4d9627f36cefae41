# shellcheck shell=bash
# Sourced by the test PC step with the check's results in the current folder: each disk lsblk
# lists is a disk of brask json with its model and size, and any serial number brask gives is
# the one the drive itself reports (smartctl -i); the NVMe and the SATA disk have theirs. The
# adapter's MAC is the one QEMU gave, as ip shows it.
[ ! -s json.err ] || fail "brask json warned: $(cat json.err)"
/usr/bin/python3 - "$NVME_SERIAL" "$SATA_SERIAL" "$SATA_MODEL" "$NIC_MAC" <<'PY' || fail "brask json's disks or adapter differ"
import glob, json, re, sys
nvme_serial, sata_serial, sata_model, mac = sys.argv[1:]
document = json.load(open("machine.json"))
disks = document.get("disks", [])
bad = 0
def problem(text):
    global bad
    print(text)
    bad += 1
listed = json.load(open("lsblk.json"))["blockdevices"]
serials = {}
for f in glob.glob("smartctl-*.txt"):
    m = re.search(r"^Serial [Nn]umber:\s*(.*?)\s*$", open(f).read(), re.M)
    serials[f[len("smartctl-"):-len(".txt")]] = m.group(1) if m else None
for d in listed:
    name, model, size = d["name"], (d["model"] or "").strip(), int(d["size"])
    serial = serials.get(name)
    mine = [b for b in disks if b.get("size") == size and (b.get("model") or "") == model]
    if len(mine) != 1:
        problem(f"{name}: lsblk says {model!r}, {size} bytes; brask json has {len(mine)} such disks: {disks}")
        continue
    given = mine[0].get("serial_number")
    if given is not None and given != serial:
        problem(f"{name}: the drive's serial number is {serial!r}, brask json says {given!r}")
    elif given is None and serial:
        print(f"{name}: brask gives no serial number; the drive answers {serial!r}")
    print(f"{name}: {model}, {size} bytes, serial {mine[0].get('serial_number')!r} (drive: {serial!r}), lsblk's serial {d['serial']!r}")
if len(disks) != len(listed):
    problem(f"brask json lists {len(disks)} disks, lsblk {len(listed)}")
# The disks QEMU was given, with the serial numbers chosen for them.
for serial, what in ((nvme_serial, "the NVMe disk"), (sata_serial, "the SATA disk")):
    if not any(b.get("serial_number") == serial for b in disks):
        problem(f"{what}: no disk of serial {serial} in brask json")
if not any(b.get("model") == sata_model for b in disks):
    problem(f"the SATA disk: no disk of model {sata_model!r} in brask json")
links = json.load(open("ip-link.json"))
macs = [l["address"].lower() for l in links if l.get("link_type") == "ether"]
if macs != [mac.lower()]:
    problem(f"ip shows the adapters {macs}, not {mac}")
mine = [a.get("mac_address", "").lower() for a in document.get("network_adapters", [])]
if mac.lower() not in mine:
    problem(f"brask json's adapters {document.get('network_adapters')} lack {mac}")
sys.exit(bad)
PY
echo "ok: disks and network: brask json as lsblk, smartctl and ip"
