#pragma once
// The settings file BraskSerwis.ini: which inventory files a save writes beside the label file,
// the OCS Inventory NG server it sends the machine's inventory to, and whether the label has a
// fourth line for the main disk.
//
//   [Inventory]
//   Server = https://ocs.example.com/ocsinventory
//   Files = glpi, ocs
//   [Label]
//   Disk = yes
//
// A technician edits it with Notepad, so the reader takes what Notepad writes: CR LF or LF line
// ends, a UTF-8 byte-order mark (or UTF-16 with its mark), blanks around names and values,
// whole-line comments starting with ; or #, and a comment after a value when a blank comes
// before its ; or #. Section and key names are compared without regard to case; other sections
// are left to whoever uses them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brask::delivery {

struct InventorySettings {
  std::optional<std::string> server;  // an http:// or https:// URL; none: nothing is sent
  bool glpiFile = false;              // GLPI's JSON inventory beside the label file (.json)
  bool ocsFile = false;               // OCS Inventory NG's XML inventory beside it (.xml)
  bool diskLine = false;              // [Label] Disk: the label's fourth line, the main disk

  // Whether a save delivers anything after the label file.
  bool AsksForAnything() const { return server || glpiFile || ocsFile; }
};

// The file's name beside a portable copy of the program.
inline constexpr std::u16string_view kSettingsFileName = u"BraskSerwis.ini";

// Where the settings of the program file `programFile` are: BraskSerwis.ini beside a portable
// copy, BraskSerwis/BraskSerwis.ini in the user's configuration folder `configFolder` for a
// program installed in a system folder (the same decision as the label folder's). None when an
// installed program's user has no configuration folder.
std::optional<std::filesystem::path> SettingsFileFor(
    const std::filesystem::path& programFile,
    const std::optional<std::filesystem::path>& configFolder);

// SettingsFileFor the running program and its user.
std::optional<std::filesystem::path> SettingsFile();

// The settings in the text `bytes` of the file `file` (named in messages only). base::Error for
// the first line that is not right, naming the file, the line and the value:
//   Settings file "<file>", line <n>: <what is wrong with the value>
InventorySettings ParseInventorySettings(std::string_view bytes, const std::filesystem::path& file);

// The settings of `file`; none when there is no such file (the program then behaves as it
// always did). base::Error when it cannot be read or a value is not right:
//   Cannot read the settings file "<file>". <system's reason>
std::optional<InventorySettings> ReadInventorySettings(const std::filesystem::path& file);

// ReadInventorySettings of SettingsFile(); none also when there is no place for the file.
std::optional<InventorySettings> ReadProgramSettings();

}  // namespace brask::delivery
