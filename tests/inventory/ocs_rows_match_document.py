"""A sent OCS document's sections against the rows the OCS server keeps for the machine: for each
section named, the document has at least one, the server as many rows, and each element's text is
in its column of one of them, whole (a column that did not exist or cut the text short shows);
the columns the document leaves out are empty (0 for a number).

Usage: ocs_rows_match_document.py DOCUMENT HARDWARE_ID SECTION...
Exit 0 when all match; otherwise each difference on a line of its own, exit 1.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

document, hardware_id, sections = sys.argv[1], int(sys.argv[2]), sys.argv[3:]


def sql(query):
    out = subprocess.run(["bash", "scripts/ocs-server.sh", "sql", query], capture_output=True,
                         text=True, check=True).stdout
    return [line.split("\t") for line in out.splitlines()]


content = ET.parse(document).getroot().find("CONTENT")
problems = []
for section in sections:
    table = section.lower()
    columns = [row[0] for row in sql("SHOW COLUMNS FROM %s" % table)
               if row[0] not in ("ID", "HARDWARE_ID")]
    sent = [{element.tag: element.text or "" for element in node}
            for node in content.findall(section)]
    if not sent:
        problems.append("%s: the document has none, nothing to check" % section)
        continue
    for node in sent:
        for tag in node:
            if tag not in columns:
                problems.append("%s/%s: the server has no column for it" % (section, tag))
    rows = sql("SELECT %s FROM %s WHERE HARDWARE_ID=%d" % (", ".join(columns), table, hardware_id))
    # What the server keeps of each row: its non-empty columns; a number column the document
    # leaves out holds 0.
    sent_tags = {tag for node in sent for tag in node}
    def empty(column, value):
        return value in ("", "NULL") or (value == "0" and column not in sent_tags)
    kept = sorted(sorted((c, v) for c, v in zip(columns, row) if not empty(c, v)) for row in rows)
    expected = sorted(sorted((t, v) for t, v in node.items() if v) for node in sent)
    if kept != expected:
        problems.append("%s: sent %s, the server keeps %s" % (section, expected, kept))
    else:
        print("%s: %d rows as sent" % (table, len(rows)))

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
