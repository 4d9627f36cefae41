#!/usr/bin/env python3
"""Validates the GLPI documents of `brask inventory --format glpi` against GLPI's inventory
schema (../shared/inventory/glpi-inventory.schema.json, draft-07) with every object closed.

The schema leaves the sections open, so a misspelt member would pass: every object schema that
names its properties gets additionalProperties: false before validating. Checks, in order: the
closed schema still accepts GLPI's own example; it rejects a misspelt member, a text where an
integer belongs and a date in the firmware's MM/DD/YYYY form; the document of a built machine
with every section (inventory_sample glpi) validates; every fixture's document validates. Exit 0 on
success, 1 on a failure, 77 when python3-jsonschema is missing.
"""
import argparse
import copy
import json
import os
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed: skipped")
    sys.exit(77)


def closed(schema):
    """The schema with additionalProperties: false in every object that lists its properties."""
    if isinstance(schema, dict):
        schema = {k: closed(v) for k, v in schema.items()}
        if "properties" in schema and "additionalProperties" not in schema:
            schema["additionalProperties"] = False
        return schema
    if isinstance(schema, list):
        return [closed(v) for v in schema]
    return schema


def run_json(command):
    run = subprocess.run(command, capture_output=True, check=False)
    if run.returncode != 0:
        raise RuntimeError("%s: exit %d: %s" % (" ".join(command), run.returncode,
                                               run.stderr.decode(errors="replace")))
    return json.loads(run.stdout.decode("utf-8"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--brask", required=True)
    parser.add_argument("--sample", required=True)
    parser.add_argument("--shared", required=True)
    args = parser.parse_args()

    inventory = os.path.join(args.shared, "inventory")
    schema_path = os.path.join(inventory, "glpi-inventory.schema.json")
    if not os.path.isfile(schema_path):
        print("no GLPI schema at %s: skipped" % schema_path)
        return 77
    with open(schema_path, encoding="utf-8") as f:
        schema = closed(json.load(f))
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema)
    failed = False

    def check(name, document):
        nonlocal failed
        errors = sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))
        for e in errors[:10]:
            print("%s: %s: %s" % (name, e.json_path, e.message[:300]))
        failed |= bool(errors)
        return not errors

    with open(os.path.join(inventory, "glpi-example-computer.json"), encoding="utf-8") as f:
        check("GLPI's example", json.load(f))

    sample = run_json([args.sample, "glpi"])
    content = sample["content"]
    expected = ["bios", "hardware", "operatingsystem", "cpus", "memories", "videos", "monitors",
                "storages", "networks", "batteries", "slots", "ports"]
    missing = [s for s in expected if s not in content]
    if missing:
        print("built machine: sections missing: %s" % missing)
        failed = True
    if check("built machine", sample):
        print("built machine: valid, sections %s" % sorted(k for k in content))

    # What a faulty writer could do; the same validator must refuse each.
    broken = {
        "a misspelt member": lambda c: c["cpus"][0].update(threads=c["cpus"][0].pop("thread")),
        "a misspelt member of an object section": lambda c: c["bios"].update(bvendor="X"),
        "a text where an integer belongs": lambda c: c["memories"][0].update(capacity="8192"),
        "a text for the memory total": lambda c: c["hardware"].update(memory="16 GB"),
        "the firmware's date form": lambda c: c["bios"].update(bdate="03/14/2024"),
        "the firmware's date form for a battery": lambda c: c["batteries"][0].update(
            date="01/15/2024"),
    }
    for what, breaking in broken.items():
        document = copy.deepcopy(sample)
        breaking(document["content"])
        if not list(validator.iter_errors(document)):
            print("the closed schema accepts a document with %s" % what)
            failed = True

    fixtures = os.path.join(args.shared, "fixtures", "smbios")
    if not os.path.isdir(fixtures):
        print("no fixtures at %s: only the built machine was validated" % fixtures)
    else:
        for name in sorted(n for n in os.listdir(fixtures) if not n.endswith(".md")):
            document = run_json([args.brask, "inventory", "--format", "glpi", "--from",
                                 os.path.join(fixtures, name)])
            live = [s for s in ("operatingsystem", "videos", "storages", "networks")
                    if s in document["content"]]
            if live:
                print("%s: a table from a file has %s" % (name, live))
                failed = True
            if check(name, document):
                print("%s: valid, %d processors, %d memory modules" % (
                    name, len(document["content"].get("cpus", [])),
                    len(document["content"].get("memories", []))))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
