#!/usr/bin/env python3
"""Validates `brask json` documents against docs/brask-json.schema.json (draft 2020-12).

Checks, in order: the schema is a valid draft 2020-12 schema; it rejects documents that break
it (so a schema that allows anything cannot pass); the document of a table whose structures of
all 25 decoded types are long enough to hold every field validates; a document with every fact
of the machine filled in validates, and so does this machine's own; every fixture's document
validates. Exit 0 on success, 1 on a failure, 77 when python3-jsonschema is missing.
"""
import argparse
import copy
import json
import os
import struct
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed: skipped")
    sys.exit(77)

DECODED_TYPES = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 21, 22, 26,
                 27, 28, 29]


def full_table():
    """Every decoded type with the longest formatted area (FFh bytes), filled with a pattern in
    which each count byte is small, and three strings; then a vendor type and End-of-Table."""
    table = b""
    for handle, t in enumerate(DECODED_TYPES + [200]):
        body = bytearray((i * 7 + t) % 4 for i in range(0xFF - 4))
        table += bytes([t, 0xFF]) + struct.pack("<H", handle) + bytes(body)
        table += b"One\0Two \"quoted\"\0Three\0\0"
    table += bytes([127, 4]) + struct.pack("<H", 0xFEFF) + b"\0\0"
    return table


def brask_json(brask, args):
    run = subprocess.run([brask, "json"] + args, capture_output=True, check=False)
    if run.returncode != 0:
        raise RuntimeError("brask json %s: exit %d: %s" % (args, run.returncode,
                                                         run.stderr.decode(errors="replace")))
    return json.loads(run.stdout.decode("utf-8"))


def errors_of(validator, document):
    return sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--brask", required=True)
    parser.add_argument("--schema", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--machine-sample", required=True)
    args = parser.parse_args()

    with open(args.schema, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failed = False

    def check(name, document):
        nonlocal failed
        errors = errors_of(validator, document)
        for e in errors[:10]:
            print("%s: %s: %s" % (name, e.json_path, e.message[:300]))
        failed |= bool(errors)
        return not errors

    with tempfile.TemporaryDirectory() as temp:
        path = os.path.join(temp, "full.bin")
        with open(path, "wb") as f:
            f.write(full_table())
        full = brask_json(args.brask, ["--from", path, "--smbios-version", "3.7"])
    decoded = {s["type"] for s in full["structures"] if "fields" in s}
    if decoded != set(DECODED_TYPES):
        print("full table: decoded types %s, expected %s" % (sorted(decoded), DECODED_TYPES))
        failed = True
    check("full table", full)

    def of_type(document, t):
        return next(s for s in document["structures"] if s["type"] == t)

    # Documents that break the schema in the ways a faulty writer could.
    broken = {
        "an unknown field": lambda d: of_type(d, 17)["fields"].update(unknown_field=1),
        "a size as text": lambda d: of_type(d, 17)["fields"].update(size="8 GB"),
        "a coded value without text": lambda d: of_type(d, 17)["fields"]["memory_type"].pop("text"),
        "another format version": lambda d: d.update(format_version=2),
        "fields of a vendor type": lambda d: of_type(d, 200).update(fields={}),
        "a label line missing": lambda d: d["label"].pop("memory"),
    }
    for what, breaking in broken.items():
        document = copy.deepcopy(full)
        breaking(document)
        if not errors_of(validator, document):
            print("the schema accepts a document with %s" % what)
            failed = True

    sample_run = subprocess.run([args.machine_sample], capture_output=True, check=True)
    sample = json.loads(sample_run.stdout.decode("utf-8"))
    check("every fact of the machine", sample)
    machine_broken = {
        "a disk size as text": lambda d: d["disks"][0].update(size="1 TB"),
        "a disk size of 0": lambda d: d["disks"][0].update(size=0),
        "a null model": lambda d: d["disks"][0].update(model=None),
        "an unknown disk kind": lambda d: d["disks"][0].update(kind="NVMe"),
        "an unknown member of a disk": lambda d: d["disks"][0].update(rpm=7200),
        "a lower-case MAC address": lambda d: d["network_adapters"][0].update(
            mac_address="00:1a:2b:3c:4d:5e"),
        "an adapter without physical": lambda d: d["network_adapters"][0].pop("physical"),
        "an empty host name": lambda d: d["computer"].update(host_name=""),
        "an unknown member of the system": lambda d: d["operating_system"].update(edition="Pro"),
        "a health without its disk": lambda d: d["disk_health"][0].pop("disk"),
        "a negative power-on count": lambda d: d["disk_health"][0].update(power_on_hours=-1),
        "a wear above 100 %": lambda d: d["batteries"][0].update(wear_percent=101.5),
        "a lower-case maker id": lambda d: d["displays"][0].update(maker_id="sam"),
        "an unknown Secure Boot state": lambda d: d["firmware_security"].update(secure_boot="yes"),
        "a requirement missing": lambda d: d["windows11_readiness"]["requirements"].pop(),
        "an unknown verdict": lambda d: d["windows11_readiness"].update(verdict="maybe"),
    }
    for what, breaking in machine_broken.items():
        document = copy.deepcopy(sample)
        breaking(document)
        if not errors_of(validator, document):
            print("the schema accepts a document with %s" % what)
            failed = True
    # This machine: whatever its firmware and system give (a machine without a table still
    # gets a document).
    own = brask_json(args.brask, [])
    for key in ("disks", "network_adapters", "disk_health", "batteries", "displays",
                "windows11_readiness"):
        if key not in own:
            print("this machine's document has no %s" % key)
            failed = True
    if check("this machine", own):
        print("this machine: valid, %d disks, %d network adapters" % (
            len(own["disks"]), len(own["network_adapters"])))

    if not os.path.isdir(args.fixtures):
        print("no fixtures at %s: only the built table was validated" % args.fixtures)
    else:
        names = sorted(n for n in os.listdir(args.fixtures) if not n.endswith(".md"))
        for name in names:
            document = brask_json(args.brask, ["--from", os.path.join(args.fixtures, name)])
            if check(name, document):
                print("%s: valid, %d structures" % (name, len(document["structures"])))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
