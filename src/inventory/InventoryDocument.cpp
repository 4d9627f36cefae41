#include "inventory/InventoryDocument.h"

#include "inventory/StructureJson.h"
#include "platform/Utf.h"

namespace brask::inventory {

namespace {

Json OptionalText(const std::optional<std::u16string>& text) {
  return text ? Json(Utf16ToUtf8(*text)) : Json(nullptr);
}

Json LabelJson(const TSmbiosReader& reader, const GraphicsLineSource& graphicsLine) {
  const std::vector<std::u16string> lines = LabelLines(reader, graphicsLine);
  Json label = Json::object();
  label["processor"] = Utf16ToUtf8(lines.at(0));
  label["memory"] = Utf16ToUtf8(lines.at(1));
  label["graphics_card"] = Utf16ToUtf8(lines.at(2));
  return label;
}

Json AdaptersJson(const AdapterSource& source) {
  std::vector<GraphicsAdapterInfo> adapters;
  try {
    adapters = source();
  } catch (...) {
    // As in the window: the adapters are a nicety, the table is what the document is for.
  }
  Json list = Json::array();
  for (const auto& a : adapters) {
    Json adapter = Json::object();
    adapter["name"] = OptionalText(a.Name);
    adapter["dac_type"] = OptionalText(a.AdapterDACType);
    adapter["adapter_ram"] = a.AdapterRAM ? Json(*a.AdapterRAM) : Json(nullptr);
    adapter["pnp_device_id"] = OptionalText(a.PNPDeviceID);
    list.push_back(std::move(adapter));
  }
  return list;
}

}  // namespace

std::string InventoryJson(const TSmbiosReader& reader, const GraphicsLineSource& graphicsLine,
                          const AdapterSource& adapters, Layout layout) {
  const TRawSMBIOSData& data = reader.RawData();
  const TableVersion version{data.SMBIOSMajorVersion, data.SMBIOSMinorVersion};
  Json doc = Json::object();
  doc["format_version"] = kFormatVersion;
  doc["smbios_version"] = Utf16ToUtf8(reader.SmbiosVersion());
  doc["dmi_revision"] = data.DmiRevision;
  doc["table_size"] = data.Length;
  doc["label"] = LabelJson(reader, graphicsLine);
  Json structures = Json::array();
  for (const TSMBiosTableEntry& entry : reader.SMBiosTablesList())
    structures.push_back(StructureJson(
        TRawStructure(data.SMBIOSTableData, static_cast<size_t>(entry.index)), version));
  doc["structures"] = std::move(structures);
  if (adapters) doc["graphics_adapters"] = AdaptersJson(adapters);
  // Every text was made UTF-8 above; a stray byte would still become U+FFFD, never an error.
  std::string text = layout == Layout::Pretty
                         ? doc.dump(2, ' ', false, Json::error_handler_t::replace)
                         : doc.dump(-1, ' ', false, Json::error_handler_t::replace);
  text += '\n';
  return text;
}

}  // namespace brask::inventory
