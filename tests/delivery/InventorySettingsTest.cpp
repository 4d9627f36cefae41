// The settings file: where it is, what a technician's Notepad file says, and one clear message
// for the first line that is not right.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/InventorySettings.h"
#include "base/Error.h"
#include "support/Fixtures.h"

namespace brask::app {
namespace {

namespace fs = std::filesystem;

const fs::path kFile = u8"C:\\Serwis\\Zażółć\\BraskSerwis.ini";

struct Good {
  const char* name;
  std::string text;
  std::optional<std::string> server;
  bool glpi, ocs;
};

class GoodSettings : public testing::TestWithParam<Good> {};

TEST_P(GoodSettings, AreRead) {
  const Good& c = GetParam();
  const InventorySettings s = ParseInventorySettings(c.text, kFile);
  EXPECT_EQ(s.server, c.server);
  EXPECT_EQ(s.glpiFile, c.glpi);
  EXPECT_EQ(s.ocsFile, c.ocs);
}

const std::string kUrl = "http://127.0.0.1/ocsinventory";

// UTF-16 LE with its mark, as Notepad's "Unicode" writes it.
std::string Utf16Le(std::string_view ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Notepad, GoodSettings,
    testing::Values(
        Good{"Plain", "[Inventory]\nServer=" + kUrl + "\nFiles=glpi, ocs\n", kUrl, true, true},
        Good{"CrLfBomBlanksAndCase",
             "\xEF\xBB\xBF  [ inventory ]  \r\n  SERVER  =   " + kUrl + "  \r\n fIlEs = OCS\r\n",
             kUrl, false, true},
        Good{"CommentsEverywhere",
             "; written by the shop\r\n# second comment\r\n[Inventory] ; ours\r\n; Server=x\r\n"
             "Server = https://ocs.example.com:8443/ocsinventory#frag ; our server\r\n"
             "Files = glpi # only the file for GLPI\r\n",
             "https://ocs.example.com:8443/ocsinventory#frag", true, false},
        Good{"NoLineEndAtTheEnd", "[Inventory]\nFiles=glpi", std::nullopt, true, false},
        Good{"WordsSplitByBlanksAndRepeated", "[Inventory]\nFiles = ocs  glpi,,ocs\n", std::nullopt,
             true, true},
        Good{"EmptyValuesAskForNothing", "[Inventory]\nServer=\nFiles=\n", std::nullopt, false,
             false},
        Good{"UserNameAndIpv6Port", "[Inventory]\nServer=https://serwis@[::1]:443/ocs\n",
             "https://serwis@[::1]:443/ocs", false, false},
        Good{"OtherSectionsAreAnotherProgramsAndLeftAlone",
             "[Window]\nWidth=3\nanything at all\n[Inventory]\nFiles=ocs\n[More]\nServer=ftp://\n",
             std::nullopt, false, true},
        Good{"Utf16WithItsMark", Utf16Le("[Inventory]\r\nServer=" + kUrl + "\r\n"), kUrl, false,
             false},
        Good{"EmptyFile", "", std::nullopt, false, false}),
    [](const auto& info) { return info.param.name; });

struct Bad {
  const char* name;
  std::string text;
  std::string message;  // after "Settings file "<file>", "
};

class BadSettings : public testing::TestWithParam<Bad> {};

TEST_P(BadSettings, NameTheFileTheLineAndTheValue) {
  const Bad& c = GetParam();
  try {
    ParseInventorySettings(c.text, kFile);
    FAIL() << "accepted";
  } catch (const base::Error& e) {
    EXPECT_EQ(e.what(), "Settings file \"" +
                            std::string(reinterpret_cast<const char*>(kFile.u8string().c_str())) +
                            "\", " + c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Notepad, BadSettings,
    testing::Values(
        Bad{"UnknownFormat", "[Inventory]\r\nFiles = glpi, xml\r\n",
            "line 2: Files \"glpi, xml\": unknown format \"xml\"; write glpi, ocs or both (glpi, "
            "ocs)"},
        Bad{"NotHttp", "; c\n[Inventory]\nServer = ftp://ocs/ocsinventory\n",
            "line 3: Server \"ftp://ocs/ocsinventory\": not an http:// or https:// address"},
        Bad{"BareHostName", "[Inventory]\nServer=ocs.example.com\n",
            "line 2: Server \"ocs.example.com\": not an http:// or https:// address"},
        Bad{"NoHost", "[Inventory]\nServer=https:///ocsinventory\n",
            "line 2: Server \"https:///ocsinventory\": no server name in the address"},
        Bad{"BlankInside", "[Inventory]\nServer=http://ocs server/\n",
            "line 2: Server \"http://ocs server/\": an address holds no blanks or control "
            "characters"},
        Bad{"PasswordInTheFile", "[Inventory]\nServer=http://serwis:tajne@ocs/ocsinventory\n",
            "line 2: Server \"http://serwis:tajne@ocs/ocsinventory\": a password does not belong "
            "in the settings file: leave it out of the address and set BRASK_SERVER_PASSWORD"},
        Bad{"PortOutOfRange", "[Inventory]\nServer=http://ocs:65536/\n",
            "line 2: Server \"http://ocs:65536/\": the port must be a number from 1 to 65535"},
        Bad{"PortNotANumber", "[Inventory]\nServer=http://ocs:80a/\n",
            "line 2: Server \"http://ocs:80a/\": the port must be a number from 1 to 65535"},
        Bad{"EmptyPort", "[Inventory]\nServer=http://ocs:/\n",
            "line 2: Server \"http://ocs:/\": the port must be a number from 1 to 65535"},
        Bad{"UnclosedIpv6", "[Inventory]\nServer=http://[::1/\n",
            "line 2: Server \"http://[::1/\": the server's IPv6 address has no closing ]"},
        Bad{"KeyBeforeAnySection", "Server=" + kUrl + "\n[Inventory]\n",
            "line 1: \"Server=" + kUrl + "\" stands before any section; put [Inventory] above it"},
        Bad{"MisspeltKey", "[Inventory]\nSever=" + kUrl + "\n",
            "line 2: unknown key \"Sever\" in [Inventory]; its keys are Server and Files"},
        Bad{"GivenTwice", "[Inventory]\nFiles=glpi\n\nfiles = ocs\n",
            "line 4: files \"ocs\" is given a second time (first on line 2)"},
        Bad{"NoEquals", "[Inventory]\r\nServer " + kUrl + "\r\n",
            "line 2: \"Server " + kUrl + "\" is neither a [section], a key = value nor a comment"},
        Bad{"UnclosedSection", "[Inventory\nFiles=ocs\n",
            "line 1: \"[Inventory\" opens a section but has no closing ]"}),
    [](const auto& info) { return info.param.name; });

struct Place {
  const char* name;
  fs::path program;
  std::optional<fs::path> config;
  std::optional<fs::path> settings;
};

class SettingsPlace : public testing::TestWithParam<Place> {};

// Beside a portable copy; in the configuration folder for an installed one, as for the labels.
TEST_P(SettingsPlace, FollowsHowTheProgramIsInstalled) {
  const Place& c = GetParam();
  EXPECT_EQ(SettingsFileFor(c.program, c.config), c.settings);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SettingsPlace,
    testing::Values(Place{"PortableOnAStick", "/media/usb/Serwis/BraskSerwis", "/home/jan/.config",
                          "/media/usb/Serwis/BraskSerwis.ini"},
                    Place{"Installed", "/usr/bin/BraskSerwis", "/home/jan/.config",
                          "/home/jan/.config/BraskSerwis/BraskSerwis.ini"},
                    Place{"InstalledInOpt", "/opt/brask/brask", "/tmp/cfg",
                          "/tmp/cfg/BraskSerwis/BraskSerwis.ini"},
                    Place{"InstalledWithoutConfigurationFolder", "/usr/bin/brask", std::nullopt,
                          std::nullopt},
                    Place{"PortableNeedsNoConfigurationFolder", "/home/jan/Serwis/brask",
                          std::nullopt, "/home/jan/Serwis/BraskSerwis.ini"}),
    [](const auto& info) { return info.param.name; });

// No file is no settings: the program behaves as it always did. A file that is there but cannot
// be read is named with the system's reason.
TEST(SettingsFile, MissingIsNoneAndUnreadableIsNamed) {
  test::TempDir temp;
  const fs::path file = temp.path() / "BraskSerwis.ini";
  EXPECT_EQ(ReadInventorySettings(file), std::nullopt);

  std::ofstream(file, std::ios::binary) << "[Inventory]\r\nFiles=glpi\r\n";
  const auto read = ReadInventorySettings(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->glpiFile);
  EXPECT_FALSE(read->ocsFile || read->server);

  fs::remove(file);
  fs::create_directory(file);  // a folder of that name cannot be read as a file
  try {
    ReadInventorySettings(file);
    FAIL() << "a folder was read as settings";
  } catch (const base::Error& e) {
    EXPECT_EQ(
        std::string(e.what()).rfind("Cannot read the settings file \"" + file.string() + "\". ", 0),
        0u)
        << e.what();
  }
}

}  // namespace
}  // namespace brask::app
