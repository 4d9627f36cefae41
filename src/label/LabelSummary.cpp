#include "label/LabelSummary.h"

#include <algorithm>
#include <set>
#include <string>

#include "base/Utf.h"
#include "platform/CodePage.h"
#include "platform/Locale.h"

namespace brask::label {

namespace {

constexpr std::u16string_view kNotDetected = u"Nie wykryto.";

std::u16string Decimal(int64_t value) {
  return base::Utf8ToUtf16(std::to_string(value));
}

// Megabytes as gigabytes with at most one decimal, rounded half away from zero, with the
// user's decimal separator and no grouping: 1536 -> "1,5" under Polish settings, 3072 -> "3",
// 4095 -> "4". Worked in tenths with integers, so no binary fraction can tip a half.
std::u16string Gigabytes(uint64_t megabytes) {
  const uint64_t tenths = (megabytes * 10 + 512) / 1024;
  std::u16string text = Decimal(static_cast<int64_t>(tenths / 10));
  if (tenths % 10 != 0)
    text += platform::UserNumberSeparators().decimal + Decimal(static_cast<int64_t>(tenths % 10));
  return text;
}

bool SocketPopulated(const smbios::TProcessorInformation& processor) {
  return processor.SocketPopulated();
}

}  // namespace

std::u16string ProcessorLine(const smbios::TSmbiosReader& reader) {
  if (!reader.HasProcessorInfo()) return std::u16string(kNotDetected);
  // Compared as text, as the firmware's version always has been here: 2.10 sorts before 2.5.
  const bool hasCounts = !(reader.SmbiosVersion() < u"2.5");
  // An empty socket of a multi-socket board has a structure too. Firmware that fills in no
  // Status at all marks no socket populated: then every structure stays, as it always has.
  const auto& processors = reader.ProcessorInfo();
  const bool anyPopulated = std::any_of(processors.begin(), processors.end(), SocketPopulated);
  std::u16string line;
  for (const smbios::TProcessorInformation& processor : processors) {
    if (anyPopulated && !SocketPopulated(processor)) continue;
    line += u"Procesor: " + platform::AnsiToWide(processor.ProcessorVersionStr());
    if (!hasCounts) continue;
    line += u" ( Rdzenie: " + Decimal(processor.CoreCount());
    line += u" Wątki: " + Decimal(processor.ThreadCount()) + u" )";
  }
  return line;
}

std::u16string MemoryLine(const smbios::TSmbiosReader& reader) {
  if (!reader.HasMemoryDeviceInfo()) return std::u16string(kNotDetected);
  uint64_t totalMegabytes = 0;
  uint32_t highestSpeed = 0;
  int64_t installed = 0;
  // Every array that a device links to counts once: a two-array board has the sockets of both.
  std::set<const smbios::TPhysicalMemoryArrayInformation*> arrays;
  for (const smbios::TMemoryDeviceInformation& device : reader.MemoryDeviceInfo()) {
    // An unknown size adds nothing to the total, but its module is there.
    totalMegabytes += device.GetSize();
    if (device.SizeBytes() != 0) ++installed;
    // A device older than SMBIOS 2.3 ends before Speed, which then reads as 0.
    highestSpeed = std::max(highestSpeed, device.Speed());
    // The reader links no array for a handle of 0.
    if (device.PhysicalMemoryArray != nullptr) arrays.insert(device.PhysicalMemoryArray);
  }
  int64_t sockets = 0;
  for (const smbios::TPhysicalMemoryArrayInformation* array : arrays)
    sockets += array->NumberOfMemoryDevices();

  std::u16string line = u"Pamięć: " + Gigabytes(totalMegabytes) + u" GB";
  line += u" - " + Decimal(highestSpeed) + u" MHz";
  if (sockets != 0) {
    // More modules than the arrays admit to (firmware that miscounts) shows as negative.
    line += u" ( Wolne sloty: " + Decimal(sockets - installed);
    line += u" z " + Decimal(sockets) + u" )";
  }
  return line;
}

}  // namespace brask::label
