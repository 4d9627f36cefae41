#pragma once
// Vendor and device names of PCI devices from the PCI ID database (pci.ids), through libpci.
#include <filesystem>
#include <string>

struct pci_access;

namespace brask::platform::os_linux {

class PciNames {
 public:
  // `database` empty: libpci's own (/usr/share/misc/pci.ids on Debian). It is read at the first
  // lookup, so a machine without display adapters never reads it.
  explicit PciNames(const std::filesystem::path& database = {});
  ~PciNames();
  PciNames(const PciNames&) = delete;
  PciNames& operator=(const PciNames&) = delete;

  // "Intel Corporation UHD Graphics 620", as lspci shows it. What the database does not name
  // keeps libpci's text of the IDs ("Intel Corporation Device 5917", "Device 8086:5917"). A
  // database that is missing or that libpci cannot read whole names nothing: the names are
  // lost, never the device. Throws Error when libpci fails in a lookup.
  std::string Name(unsigned vendor, unsigned device);

 private:
  bool LoadDatabase();

  pci_access* access_;
  std::string database_;
  enum class Database { NotRead, Read, Unusable } state_ = Database::NotRead;
};

}  // namespace brask::platform::os_linux
