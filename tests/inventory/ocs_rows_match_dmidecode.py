"""A machine sent with `brask send --from TABLE` against what the OCS server keeps and what
dmidecode reads from the same table: every value of the bios, memories and cpus sections that
the document carries is in the server's rows as sent, and equals dmidecode's; every memory
socket is a row, an empty one without a capacity; the cpus rows and the hardware row's
PROCESSORN count the processors the system runs, not the sockets disabled by the BIOS.

Usage: ocs_rows_match_dmidecode.py BRASK TABLE HARDWARE_ID
Exit 0 when all match; otherwise each difference on a line of its own, exit 1.
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

brask, table, hardware_id = sys.argv[1], sys.argv[2], int(sys.argv[3])


def dmidecode(table):
    """Structures as (type, {field: value}), in table order."""
    out = subprocess.run(["dmidecode", "--from-dump", table], capture_output=True, text=True,
                         errors="replace", check=True).stdout
    structures = []
    for block in out.split("\nHandle ")[1:]:
        kind = int(re.search(r"DMI type (\d+)", block).group(1))
        # dmidecode keeps a string's trailing blanks, the document does not.
        fields = {k: v.strip() for k, v in re.findall(r"^\t([^\t:][^:]*): (.*)$", block, re.M)}
        structures.append((kind, fields))
    return structures


def sql(query):
    out = subprocess.run(["bash", "scripts/ocs-server.sh", "sql", query], capture_output=True,
                         text=True, check=True).stdout
    return [line.split("\t") for line in out.splitlines()]


def megabytes(size):
    number, unit = size.split()
    return str(int(number) * {"kB": 1, "MB": 1, "GB": 1024, "TB": 1024 * 1024}[unit]
               // (1024 if unit == "kB" else 1))


def number(text):
    return text.split()[0]


structures = dmidecode(table)
first = {}
for kind, fields in structures:
    first.setdefault(kind, fields)
document = ET.fromstring(subprocess.run([brask, "inventory", "--format", "ocs", "--from", table],
                                        capture_output=True, check=True).stdout)
content = document.find("CONTENT")
problems = []

# What dmidecode says each element of a section holds.
system_serial = first.get(1, {}).get("Serial Number")
document_serial = content.findtext("BIOS/SSN")
bios_expected = {
    "SMANUFACTURER": first.get(1, {}).get("Manufacturer"),
    "SMODEL": first.get(1, {}).get("Product Name"),
    # The system's serial number, else (blank or filler) the chassis's.
    "SSN": system_serial if document_serial == system_serial
    else first.get(3, {}).get("Serial Number"),
    "BMANUFACTURER": first.get(0, {}).get("Vendor"),
    "BVERSION": first.get(0, {}).get("Version"),
    "BDATE": first.get(0, {}).get("Release Date"),
    "MMANUFACTURER": first.get(2, {}).get("Manufacturer"),
    "MMODEL": first.get(2, {}).get("Product Name"),
    "MSN": first.get(2, {}).get("Serial Number"),
}
# Every memory socket, the empty ones too; the processors that are not "Unpopulated" nor
# "Populated, Disabled By BIOS" (or by the user).
modules = [f for k, f in structures if k == 17]
processors = [f for k, f in structures if k == 4 and f.get("Status", "").startswith("Populated")
              and "Disabled" not in f.get("Status", "")]


def installed(f):
    return f.get("Size", "").split()[0].isdigit()


def module_expected(f):
    return {"CAPTION": f.get("Locator"), "CAPACITY": megabytes(f["Size"]) if installed(f) else None,
            "TYPE": f.get("Type"), "SPEED": number(f["Speed"]) if "Speed" in f and
            f["Speed"][0].isdigit() else None}


def processor_expected(f):
    # The Version, else (none) the family's name.
    return {"TYPE": f.get("Version") or f.get("Family"), "CORES": f.get("Core Count"),
            "LOGICAL_CPUS": f.get("Thread Count")}


def check(section, expected_rows, order):
    sent = content.findall(section)
    if not structures:
        pass  # a bare table dmidecode cannot read: the rows are checked against the document
    elif len(sent) != len(expected_rows):
        problems.append(f"{section}: the document has {len(sent)}, dmidecode {len(expected_rows)}")
        return
    for element, expected in zip(sent, expected_rows if structures else []):
        for column in [child.tag for child in element if child.tag in expected]:
            value = element.find(column).text or ""
            if expected[column] is not None and value != expected[column]:
                problems.append(f"{section} {column}: sent {value!r}, dmidecode {expected[column]!r}")
    table_name = section.lower()
    # The server's rows, in the order sent (its IDs grow with each row written); bios has one
    # row per machine and no ID.
    key = "HARDWARE_ID" if section == "BIOS" else "ID"
    rows = sql(f"SELECT {key} FROM {table_name} WHERE HARDWARE_ID={hardware_id} ORDER BY {key}")
    if len(rows) != len(sent):
        problems.append(f"{table_name}: {len(rows)} rows, {len(sent)} sent")
        return
    for (row_id,), element in zip(rows, sent):
        columns = [child.tag for child in element if child.tag in order]
        if not columns:
            continue
        values = sql(f"SELECT {', '.join(columns)} FROM {table_name} WHERE {key}={row_id}")[0]
        for column, value in zip(columns, values):
            sent_value = element.find(column).text or ""
            if value != sent_value:
                problems.append(f"{table_name} {column}: row {value!r}, sent {sent_value!r}")


check("BIOS", [bios_expected], list(bios_expected))
check("MEMORIES", [module_expected(f) for f in modules], ["CAPTION", "CAPACITY", "TYPE", "SPEED"])
check("CPUS", [processor_expected(f) for f in processors], ["TYPE", "CORES", "LOGICAL_CPUS"])

# An empty socket's row: there, with no capacity.
if structures:
    empty = [f.get("Locator") for f in modules if not installed(f)]
    rows = sql(f"SELECT CAPTION, CAPACITY FROM memories WHERE HARDWARE_ID={hardware_id} ORDER BY ID")
    kept = [caption for caption, capacity in rows if capacity in ("", "0", "NULL")]
    if kept != empty:
        problems.append(f"memories without a capacity: {kept}, dmidecode's empty sockets {empty}")
# The machine's processor count.
(processor_count,), = sql(f"SELECT PROCESSORN FROM hardware WHERE ID={hardware_id}")
cpu_rows = len(sql(f"SELECT ID FROM cpus WHERE HARDWARE_ID={hardware_id}"))
if structures and processor_count != str(len(processors)):
    problems.append(f"hardware PROCESSORN {processor_count}, dmidecode {len(processors)} running")
if processor_count != str(cpu_rows):
    problems.append(f"hardware PROCESSORN {processor_count}, {cpu_rows} cpus rows")
for line in problems:
    print(line)
sys.exit(1 if problems else 0)
