# shellcheck shell=bash
# Sourced by the test PC step with the check's results in the current folder: brask json's
# checks against the guest's own tools. Each disk's health is what smartctl --json reads from the
# drive (NVMe: the verdict, temperature, percentage used, spare, power-on hours, unsafe
# shutdowns, media errors; ATA: the verdict, the raw counts of attributes 5 and 9, the
# temperature of 190); the TPM is swtpm's 2.0 (maker IBM); the boot mode and Secure Boot are as
# mokutil says (OVMF with or without Microsoft's keys, or SeaBIOS's legacy boot); the display is what edid-decode reads from the same EDID; the Windows 11
# verdict follows from the guest's 1 GB of memory and 2 GB disk. brask json's time in the guest
# is printed.
/usr/bin/python3 - <<'PY' || fail "brask json's checks differ from the guest's tools"
import glob, json, re, sys
bad = 0
def problem(text):
    global bad
    print(text)
    bad += 1
warnings = [l for l in open("json.err").read().splitlines()
            if re.match(r"brask: warning: (disk health|batteries|displays|firmware security):", l)]
for w in warnings:
    problem(f"brask json warned: {w}")
doc = json.load(open("machine.json"))
health = {h["disk"]: h for h in doc.get("disk_health", [])}

for f in sorted(glob.glob("smartctl-*.json")):
    name = f[len("smartctl-"):-len(".json")]
    smart = json.load(open(f))
    mine = health.get(name)
    if mine is None:
        problem(f"{name}: smartctl reads its health, brask json has none: {doc.get('disk_health')}")
        continue
    expected = {"passed": smart["smart_status"]["passed"],
                "temperature_celsius": smart["temperature"]["current"]}
    log = smart.get("nvme_smart_health_information_log")
    if log is not None:
        expected.update(protocol="NVMe", critical_warning=log["critical_warning"],
                        percentage_used=log["percentage_used"],
                        available_spare_percent=log["available_spare"],
                        available_spare_threshold_percent=log["available_spare_threshold"],
                        power_on_hours=log["power_on_hours"],
                        unsafe_shutdowns=log["unsafe_shutdowns"], media_errors=log["media_errors"])
    else:
        raw = {a["id"]: a["raw"]["value"] for a in smart["ata_smart_attributes"]["table"]}
        expected.update(protocol="ATA", power_on_hours=raw[9] & 0xFFFFFFFF)
        if 5 in raw:
            expected["reallocated_sectors"] = raw[5]
        if 190 in raw and 194 not in raw:
            expected["temperature_celsius"] = raw[190] & 0xFF
    for key, value in expected.items():
        if mine.get(key) != value:
            problem(f"{name}: {key} is {value!r} by smartctl, {mine.get(key)!r} by brask json")
    print(f"{name}: {json.dumps(mine)}")
if set(health) != {f[len("smartctl-"):-len(".json")] for f in glob.glob("smartctl-*.json")}:
    problem(f"brask json's disks with health {sorted(health)} are not smartctl's")
if doc.get("disk_health_needs_administrator") is not False:
    problem("brask json, run as root, says health needs administrator rights")

# mokutil: "SecureBoot enabled" or "disabled" on UEFI, no EFI variables on a legacy boot.
firmware = doc.get("firmware_security", {})
mokutil = open("mokutil.txt").read()
if "SecureBoot enabled" in mokutil:
    boot, secure_boot = "UEFI", "on"
elif "SecureBoot disabled" in mokutil:
    boot, secure_boot = "UEFI", "off"
elif "EFI variables are not supported" in mokutil:
    boot, secure_boot = "legacy", "not available"
else:
    boot = secure_boot = None
    problem(f"mokutil says neither enabled, disabled nor legacy: {mokutil!r}")
expected_firmware = {"boot_mode": boot, "secure_boot": secure_boot, "tpm": "2.0",
                     "tpm_manufacturer": "IBM"}
if open("tpm-version.txt").read().strip() != "2":
    problem(f"the kernel's TPM is not 2.0: {open('tpm-version.txt').read()!r}")
for key, value in expected_firmware.items():
    if firmware.get(key) != value:
        problem(f"firmware security: {key} is {firmware.get(key)!r}, expected {value!r}")
print(f"firmware security: {json.dumps(firmware)}")

displays = {d["connector"]: d for d in doc.get("displays", [])}
decoded = sorted(glob.glob("edid-decode-*.txt"))
if not decoded:
    problem("the guest has no EDID to compare")
for f in decoded:
    output = f[len("edid-decode-"):-len(".txt")]
    text = open(f).read()
    mine = displays.get(output)
    if mine is None:
        problem(f"{output}: edid-decode reads an EDID, brask json has no display")
        continue
    def field(pattern):
        m = re.search(pattern, text, re.M)
        return m.groups() if m else None
    want = {"maker_id": field(r"^\s*Manufacturer: (\S+)")[0],
            "product_code": int(field(r"^\s*Model: (\d+)")[0])}
    made = field(r"^\s*Made in: week (\d+) of (\d+)")
    if made:
        want.update(week_of_manufacture=int(made[0]), year_of_manufacture=int(made[1]))
    name = field(r"^\s*Display Product Name: '(.*)'")
    if name:
        want["model_name"] = name[0]
    dtd = field(r"^\s*DTD 1:\s+(\d+)x(\d+)\s+([\d.]+) Hz.*\((\d+) mm x (\d+) mm\)")
    if dtd:
        want.update(native_width=int(dtd[0]), native_height=int(dtd[1]), width_mm=int(dtd[3]),
                    height_mm=int(dtd[4]))
        if abs(mine.get("refresh_hz", 0) - float(dtd[2])) > 0.001:
            problem(f"{output}: {dtd[2]} Hz by edid-decode, {mine.get('refresh_hz')} by brask json")
    for key, value in want.items():
        if mine.get(key) != value:
            problem(f"{output}: {key} is {value!r} by edid-decode, {mine.get(key)!r} by brask json")
    print(f"{output}: {json.dumps(mine)}")

# The guest: a TPM 2.0, UEFI with Secure Boot (on or off) or a legacy boot, 1 GB of memory and
# a 2 GB disk at most.
readiness = doc.get("windows11_readiness", {})
outcomes = {r["requirement"]: r["outcome"] for r in readiness.get("requirements", [])}
for requirement, outcome in (("tpm_2_0", "met"),
                             ("uefi_secure_boot", "met" if boot == "UEFI" else "not met"),
                             ("memory", "not met"), ("storage", "not met")):
    if outcomes.get(requirement) != outcome:
        problem(f"Windows 11: {requirement} is {outcomes.get(requirement)!r}, expected {outcome!r}")
if readiness.get("verdict") != "not ready":
    problem(f"Windows 11: the verdict is {readiness.get('verdict')!r}, not 'not ready'")
print("Windows 11: " + "; ".join(r["text"] for r in readiness.get("requirements", []) if r["outcome"] != "met"))
start, end = map(float, open("json-time.txt").read().split())
print(f"brask json in the guest: {end - start:.2f} s")
sys.exit(bad)
PY
echo "ok: the checks before a PC leaves: brask json as smartctl, mokutil and edid-decode"
