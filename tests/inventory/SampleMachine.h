#pragma once
// A machine built in code with every section both inventory formats have: a table with a BIOS,
// system, board, chassis, processor, two memory slots (one empty), a slot, a port and a battery,
// and the live parts (adapters, computer, operating system, a disk, two network adapters, the
// system's reading of the battery, a monitor and a laptop panel, the firmware's security).
// `text` (bytes in the ANSI code page) stands in the system's maker, the memory slot's locator
// and the disk's model, so that a test can follow an awkward text into every kind of member.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "inventory/MachineInventory.h"
#include "support/TableBuilder.h"

namespace brask::test {

// A structure whose string fields are given as (offset, text): each non-empty text gets the
// next string number into its field; an empty one leaves its field 0 (no string).
Structure WithStrings(Structure s, const std::vector<std::pair<size_t, std::string>>& strings);

struct SampleOptions {
  std::string text = "Example Computers";
  std::string biosDate = "03/14/2024";
  std::string serial = "SYS-SN-0001";
  std::string chassisSerial = "CH-SN-3";
  std::array<uint8_t, 16> uuid = {0x44, 0x45, 0x4C, 0x4C, 0x42, 0x00, 0x10, 0x35,
                                  0x80, 0x52, 0xB2, 0xC0, 0x4F, 0x4E, 0x34, 0x32};
};

// The live parts alone, for any table: `diskModel` (UTF-8) is the disk's model.
std::vector<graphics::GraphicsAdapterInfo> SampleAdapters();
machine::MachineFacts SampleFacts(const std::string& diskModel = "Example SSD 512");

class SampleMachine {
 public:
  explicit SampleMachine(const SampleOptions& options = {});

  const smbios::TSmbiosReader& Reader() const { return *reader_; }
  // The table alone, as from a file.
  inventory::MachineInventory FromFile() const;
  // The table with this machine's adapters and facts, as on the machine itself.
  inventory::MachineInventory Live() const;

 private:
  std::unique_ptr<smbios::TSmbiosReader> reader_;
  std::string text_;
};

}  // namespace brask::test
