// Prints a document of the sample machine with its live parts (GLPI's JSON for the schema check
// of the sections that a table from a file does not have), or of a real table with the sample's
// live parts (for the OCS server's rows of those sections).
//
// Usage: inventory_sample glpi|ocs [TABLE]
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "SampleMachine.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"

namespace {

std::string Document(const std::string& format, const brask::inventory::MachineInventory& machine) {
  return format == "glpi" ? brask::inventory::GlpiInventoryJson(machine)
                          : brask::inventory::OcsInventoryXml(machine);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string format = argc > 1 ? argv[1] : "";
  if (argc > 3 || (format != "glpi" && format != "ocs")) {
    std::cerr << "usage: inventory_sample glpi|ocs [TABLE]\n";
    return 2;
  }
  try {
    if (argc == 2) {
      std::cout << Document(format, brask::test::SampleMachine().Live());
      return 0;
    }
    const brask::smbios::TSmbiosReader reader{std::filesystem::path(argv[2])};
    std::cout << Document(
        format, {reader, brask::test::SampleAdapters(), brask::test::SampleFacts(), std::nullopt});
  } catch (const std::exception& e) {
    std::cerr << "inventory_sample: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
