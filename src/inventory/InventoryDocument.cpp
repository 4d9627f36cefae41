/*
 * Writes the whole document in one pass through a JsonWriter: the table's version and size, the
 * label lines, then each structure in the reader's order. The adapters and the machine's facts
 * with their Windows 11 readiness follow only where the caller supplies them. The writer is a
 * stream, so every Key must be followed by exactly one value and every Begin by its End; the
 * helpers here each write one complete value.
 */
#include "inventory/InventoryDocument.h"

#include "base/Utf.h"
#include "inventory/JsonWriter.h"
#include "inventory/MachineJson.h"
#include "inventory/StructureJson.h"
#include "readiness/ReadinessFacts.h"

namespace brask::inventory {

namespace {

void OptionalText(JsonWriter& out, const std::optional<std::u16string>& text) {
  if (text)
    out.String(base::Utf16ToUtf8(*text));
  else
    out.Null();
}

void Label(JsonWriter& out, const smbios::TSmbiosReader& reader,
           const label::GraphicsLineSource& graphicsLine) {
  // The order of the lines matters: processor, memory, graphics card. Fewer than three would make
  // at() throw.
  const std::vector<std::u16string> lines = label::LabelLines(reader, graphicsLine);
  out.BeginObject();
  out.Key("processor");
  out.String(base::Utf16ToUtf8(lines.at(0)));
  out.Key("memory");
  out.String(base::Utf16ToUtf8(lines.at(1)));
  out.Key("graphics_card");
  out.String(base::Utf16ToUtf8(lines.at(2)));
  out.EndObject();
}

void Adapters(JsonWriter& out, const AdapterSource& source) {
  // The source is run before the array is begun, so a throw leaves nothing half written and the
  // key still gets its value, an empty array.
  std::vector<graphics::GraphicsAdapterInfo> adapters;
  try {
    adapters = source();
  } catch (...) {
    // As in the window: the adapters are a nicety, the table is what the document is for.
  }
  out.BeginArray();
  for (const auto& a : adapters) {
    out.BeginObject();
    out.Key("name");
    OptionalText(out, a.Name);
    out.Key("dac_type");
    OptionalText(out, a.AdapterDACType);
    out.Key("adapter_ram");
    // A negative size becomes null, because the cast would turn -1 into 18446744073709551615. A
    // size of 0 is written as 0.
    if (a.AdapterRAM && *a.AdapterRAM >= 0)
      out.Number(static_cast<uint64_t>(*a.AdapterRAM));
    else
      out.Null();
    out.Key("pnp_device_id");
    OptionalText(out, a.PNPDeviceID);
    out.EndObject();
  }
  out.EndArray();
}

}  // namespace

std::string InventoryJson(const smbios::TSmbiosReader& reader,
                          const label::GraphicsLineSource& graphicsLine,
                          const AdapterSource& adapters, Layout layout,
                          const std::optional<machine::MachineFacts>& machine) {
  const smbios::TRawSMBIOSData& data = reader.RawData();
  const TableVersion version{data.SMBIOSMajorVersion, data.SMBIOSMinorVersion};
  // Documents of real tables run to about 22 (pretty) or 14 (compact) bytes per table byte.
  const bool pretty = layout == Layout::Pretty;
  // A table of 3000 bytes gives 76096 for pretty and 52096 for compact, a little above the ratios
  // measured.
  JsonWriter out(pretty, (pretty ? 24 : 16) * size_t{data.Length} + 4096);
  out.BeginObject();
  out.Key("format_version");
  out.Number(kFormatVersion);
  out.Key("smbios_version");
  out.String(base::Utf16ToUtf8(reader.SmbiosVersion()));
  out.Key("dmi_revision");
  out.Number(data.DmiRevision);
  out.Key("table_size");
  out.Number(data.Length);
  out.Key("label");
  Label(out, reader, graphicsLine);
  out.Key("structures");
  out.BeginArray();
  for (const smbios::TSMBiosTableEntry& entry : reader.SMBiosTablesList())
    WriteStructure(out,
                   smbios::TRawStructure(data.SMBIOSTableData, static_cast<size_t>(entry.index)),
                   version);
  out.EndArray();
  // An empty std::function tests false and leaves the key out, whereas a source that fails still
  // gives an empty array.
  if (adapters) {
    out.Key("graphics_adapters");
    Adapters(out, adapters);
  }
  // The readiness is judged from the table and the facts together, so it cannot be written without
  // the facts.
  if (machine) {
    WriteMachineFacts(out, *machine);
    WriteWindows11Readiness(
        out, readiness::EvaluateWindows11Readiness(readiness::ReadinessInputOf(reader, *machine)));
  }
  out.EndObject();
  return out.Take();
}

}  // namespace brask::inventory
