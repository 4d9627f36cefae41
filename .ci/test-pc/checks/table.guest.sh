# shellcheck shell=sh
# The live firmware table: brask dump, label, report and json as the machine's own programs, and
# what dmidecode reads of the same table.
brask dump dump.bin 2>dump.err
echo $? >dump.status
cp /sys/firmware/dmi/tables/DMI dmi.bin
cp /sys/firmware/dmi/tables/smbios_entry_point entry-point.bin
for keyword in bios-vendor bios-version bios-release-date system-manufacturer \
  system-product-name system-version system-serial-number system-uuid system-family \
  baseboard-manufacturer baseboard-product-name baseboard-version baseboard-serial-number \
  baseboard-asset-tag chassis-manufacturer chassis-version chassis-serial-number \
  chassis-asset-tag processor-manufacturer processor-version; do
  printf '%s\t%s\n' "$keyword" "$(dmidecode -s "$keyword" | head -n 1)"
done >dmidecode-strings.tsv
dmidecode -t 17 >dmidecode-memory.txt
brask label >label.txt 2>label.err
brask report >report.txt 2>report.err
brask json >machine.json 2>json.err
: # the checks on the host judge what was collected
