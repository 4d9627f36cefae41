// Memory devices, each with the physical memory array it belongs to, and, as the report's last
// section, every array on its own.
#include <string>

#include "report/ReportFormat.h"
#include "report/ReportSections.h"

namespace brask::report {

namespace {

// The capacity in the unit of the field that holds it: KB, or bytes when it stands in the
// Extended Maximum Capacity. Printed unsigned, so no capacity can come out negative.
std::string CapacityLine(const smbios::TPhysicalMemoryArrayInformation& array, const char* indent) {
  const std::string label = indent + std::string("Maximum Capacity ");
  const auto bytes = array.MaximumCapacityBytes();
  if (!bytes) return label + "Unknown";
  if (array.CapacityInExtendedField()) return label + Dec(*bytes) + " bytes";
  return label + Dec(*bytes / 1024) + " Kb";
}

void WriteArraySubBlock(const smbios::TPhysicalMemoryArrayInformation& array, ReportOut& out) {
  out.Line("  Physical Memory Array");
  out.Line("  ---------------------");
  out.DecoderField("  Location         ", array.GetLocationStr());
  out.DecoderField("  Use              ", array.GetUseStr());
  out.DecoderField("  Error Correction ", array.GetErrorCorrectionStr());
  out.Line(CapacityLine(array, "  "));
  out.Line("  Memory devices   " + Dec(uint32_t{array.NumberOfMemoryDevices()}));
}

void WriteDeviceBlock(const smbios::TMemoryDeviceInformation& device, ReportOut& out) {
  const smbios::TRawStructure& raw = device.RAWMemoryDeviceInfo;
  out.Line("Total Width    " + Dec(uint32_t{raw.Word(0x08)}) + " bits");
  out.Line("Data Width     " + Dec(uint32_t{raw.Word(0x0A)}) + " bits");
  out.Line(device.SizeBytes() ? "Size           " + Dec(device.GetSize()) + " Mbytes"
                              : "Size           Unknown");
  out.DecoderField("Form Factor    ", device.GetFormFactor());
  out.SmbiosField("Device Locator ", device.GetDeviceLocatorStr());
  out.SmbiosField("Bank Locator   ", device.GetBankLocatorStr());
  out.DecoderField("Memory Type    ", device.GetMemoryTypeStr());
  out.Line("Speed          " + Dec(device.Speed()) + " MHz");
  out.SmbiosField("Manufacturer   ", device.ManufacturerStr());
  out.SmbiosField("Serial Number  ", device.SerialNumberStr());
  out.SmbiosField("Asset Tag      ", device.AssetTagStr());
  out.SmbiosField("Part Number    ", device.PartNumberStr());
  out.Separator();
  // The reader links no array for a handle of 0.
  if (device.PhysicalMemoryArray != nullptr) WriteArraySubBlock(*device.PhysicalMemoryArray, out);
  out.Separator();
}

}  // namespace

void WriteMemoryDeviceSection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  out.Line("Memory Device Information");
  out.Line("-------------------------");
  if (reader.HasMemoryDeviceInfo()) {
    for (const auto& device : reader.MemoryDeviceInfo()) WriteDeviceBlock(device, out);
  } else {
    out.Line("No Memory Device Info was found");
  }
}

void WritePhysicalMemoryArraySection(const smbios::TSmbiosReader& reader, ReportOut& out) {
  out.Line("Physical Memory Array Information");
  out.Line("--------------------------------");
  if (!reader.HasPhysicalMemoryArrayInfo()) {
    out.Line("No Physical Memory Array Info was found");
    return;
  }
  for (const auto& array : reader.PhysicalMemoryArrayInfo()) {
    out.DecoderField("Location         ", array.GetLocationStr());
    out.DecoderField("Use              ", array.GetUseStr());
    out.DecoderField("Error Correction ", array.GetErrorCorrectionStr());
    out.Line(CapacityLine(array, ""));
    out.Line("Memory devices   " + Dec(uint32_t{array.NumberOfMemoryDevices()}));
    out.Separator();
  }
}

}  // namespace brask::report
