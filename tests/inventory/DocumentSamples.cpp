// Writes the three documents of the sample machine with its live parts (OCS Inventory NG's XML,
// GLPI's JSON, the brask json document) for texts that need escaping into OUT_DIR, one file per
// text and format. Built for Linux and for Windows from this one source: the files must be the
// same bytes on both, which scripts/test-windows.sh checks under Wine.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "SampleMachine.h"
#include "inventory/GlpiInventory.h"
#include "inventory/InventoryDocument.h"
#include "inventory/OcsInventory.h"
#include "platform/CodePage.h"

namespace {

namespace fs = std::filesystem;

struct Text {
  const char* name;
  const char* bytes;  // in code page 1250: the firmware's strings, the disk and the computer
};

const Text kTexts[] = {
    {"markup", R"(He said "<b>" & 'co' </BIOS> \path\ {"json": [1]})"},
    {"entities", "&amp; &lt; ]]> &#0; <![CDATA[x]]> <!-- c -->"},
    {"polish", "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"},
    {"controls",
     "A\x01"
     "B\x1F"
     "C\x7F"
     "D\tE\r\nF"},
    {"undefined-byte", "x\x98y"},  // no character in code page 1250
    {"blanks", "   Maker   "},
};

void Write(const fs::path& file, const std::string& document) {
  std::ofstream out(file, std::ios::binary);
  out << document;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: document_samples OUT_DIR\n";
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    // The firmware's bytes read as on a Polish Windows, on either system.
    const brask::platform::ScopedAnsiCodePage codePage(1250);
    for (const Text& text : kTexts) {
      brask::test::SampleOptions options;
      options.text = text.bytes;
      const brask::test::SampleMachine sample(options);
      auto machine = sample.Live();
      machine.name = text.bytes;
      const std::string base = (folder / text.name).string();
      Write(base + ".ocs.xml", brask::inventory::OcsInventoryXml(machine));
      Write(base + ".glpi.json", brask::inventory::GlpiInventoryJson(machine));
      const auto adapters = *machine.adapters;
      Write(base + ".brask.json",
            brask::inventory::InventoryJson(
                sample.Reader(), [] { return std::u16string(u"Karta graficzna: gęślą jaźń"); },
                [adapters] { return adapters; }, brask::inventory::Layout::Pretty, machine.facts));
    }
  } catch (const std::exception& e) {
    std::cerr << "document_samples: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
