// Memory devices, each with the physical memory array it belongs to, and, as the report's last
// section, every array on its own.
#include <string>

#include "report/ReportFormat.h"
#include "report/ReportSections.h"

namespace brask::report {

namespace {

// Maximum Capacity counts KB; 80000000h hands over to Extended Maximum Capacity, in bytes.
// Both are printed unsigned, so no capacity can come out negative.
std::string CapacityLine(const smbios::TRawStructure& array, const char* indent) {
  const uint32_t kilobytes = array.Dword(0x07);
  if (kilobytes == 0x80000000u)
    return indent + std::string("Maximum Capacity ") + Dec(array.Qword(0x0F)) + " bytes";
  return indent + std::string("Maximum Capacity ") + Dec(kilobytes) + " Kb";
}

void WriteArraySubBlock(const smbios::TPhysicalMemoryArrayInformation& array, ReportOut& out) {
  const smbios::TRawStructure& raw = array.RAWPhysicalMemoryArrayInformation;
  out.Line("  Physical Memory Array");
  out.Line("  ---------------------");
  out.DecoderField("  Location         ", array.GetLocationStr());
  out.DecoderField("  Use              ", array.GetUseStr());
  out.DecoderField("  Error Correction ", array.GetErrorCorrectionStr());
  out.Line(CapacityLine(raw, "  "));
  out.Line("  Memory devices   " + Dec(uint32_t{raw.Word(0x0D)}));
}

void WriteDeviceBlock(const smbios::TMemoryDeviceInformation& device, ReportOut& out) {
  const smbios::TRawStructure& raw = device.RAWMemoryDeviceInfo;
  out.Line("Total Width    " + Dec(uint32_t{raw.Word(0x08)}) + " bits");
  out.Line("Data Width     " + Dec(uint32_t{raw.Word(0x0A)}) + " bits");
  out.Line("Size           " + Dec(device.GetSize()) + " Mbytes");
  out.DecoderField("Form Factor    ", device.GetFormFactor());
  out.SmbiosField("Device Locator ", device.GetDeviceLocatorStr());
  out.SmbiosField("Bank Locator   ", device.GetBankLocatorStr());
  out.DecoderField("Memory Type    ", device.GetMemoryTypeStr());
  out.Line("Speed          " + Dec(uint32_t{raw.Word(0x15)}) + " MHz");
  out.SmbiosField("Manufacturer   ", device.ManufacturerStr());
  out.SmbiosField("Serial Number  ", device.SerialNumberStr());
  out.SmbiosField("Asset Tag      ", device.AssetTagStr());
  out.SmbiosField("Part Number    ", device.PartNumberStr());
  out.Separator();
  if (raw.Word(0x04) != 0 && device.PhysicalMemoryArray != nullptr)
    WriteArraySubBlock(*device.PhysicalMemoryArray, out);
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
    const smbios::TRawStructure& raw = array.RAWPhysicalMemoryArrayInformation;
    out.DecoderField("Location         ", array.GetLocationStr());
    out.DecoderField("Use              ", array.GetUseStr());
    out.DecoderField("Error Correction ", array.GetErrorCorrectionStr());
    out.Line(CapacityLine(raw, ""));
    out.Line("Memory devices   " + Dec(uint32_t{raw.Word(0x0D)}));
    out.Separator();
  }
}

}  // namespace brask::report
