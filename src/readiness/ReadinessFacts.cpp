/*
 * Copies firmware-table and system facts into one ReadinessInput, leaving a field at its default
 * wherever the source states nothing usable.
 */
#include "readiness/ReadinessFacts.h"

#include "base/Utf.h"
#include "platform/CodePage.h"

namespace brask::readiness {

ReadinessInput ReadinessInputOf(const smbios::TSmbiosReader& reader,
                                const machine::MachineFacts& facts) {
  ReadinessInput input;
  if (reader.HasProcessorInfo()) {
    for (const smbios::TProcessorInformation& processor : reader.ProcessorInfo()) {
      if (!processor.ProcessorUsable()) continue;
      const std::string model = processor.ProcessorVersionStr();
      if (!model.empty()) input.processorModel = base::Utf16ToUtf8(platform::AnsiToWide(model));
      if (const uint32_t cores = processor.CoreCount(); cores != 0) input.processorCores = cores;
      // The current speed stands in only when no maximum is given; with neither, the field stays
      // untouched.
      const auto speed =
          processor.MaxSpeedMHz() ? processor.MaxSpeedMHz() : processor.CurrentSpeedMHz();
      if (speed) input.processorSpeedMHz = *speed;
      input.processor64Bit = processor.Is64BitCapable();
      break;
    }
  }
  if (reader.HasMemoryDeviceInfo()) {
    for (const smbios::TMemoryDeviceInformation& device : reader.MemoryDeviceInfo()) {
      // A size that is absent or zero is skipped, so the total stays unset until a real one
      // arrives: 8 GiB, 0 and 8 GiB give 16 GiB.
      if (const auto size = device.SizeBytes(); size && *size != 0)
        input.memoryBytes = input.memoryBytes.value_or(0) + *size;
    }
  }
  for (const machine::DiskFacts& disk : facts.disks) {
    // Disks without a size are dropped too, so positions here need not match facts.disks.
    if (disk.removable == true || disk.interfaceType == "USB" || !disk.sizeBytes) continue;
    input.diskSizesBytes.push_back(*disk.sizeBytes);
  }
  input.firmware = facts.firmwareSecurity;
  return input;
}

}  // namespace brask::readiness
