// The settings file: where it is, what a technician's Notepad file says, and one clear message
// for the first line that is not right.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/Error.h"
#include "delivery/InventorySettings.h"
#include "support/Fixtures.h"

namespace brask::delivery {
namespace {

namespace fs = std::filesystem;

const fs::path kFile = u8"C:\\Serwis\\Zażółć\\BraskSerwis.ini";

struct Good {
  const char* name;
  std::string text;
  std::optional<std::string> server;
  bool glpi, ocs;
  bool disk = false;  // [Label] Disk
};

class GoodSettings : public testing::TestWithParam<Good> {};

TEST_P(GoodSettings, AreRead) {
  const Good& c = GetParam();
  const InventorySettings s = ParseInventorySettings(c.text, kFile);
  EXPECT_EQ(s.server, c.server);
  EXPECT_EQ(s.glpiFile, c.glpi);
  EXPECT_EQ(s.ocsFile, c.ocs);
  EXPECT_EQ(s.diskLine, c.disk);
  // The label's line alone is no delivery.
  EXPECT_EQ(s.AsksForAnything(), c.server || c.glpi || c.ocs);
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
#ifndef _WIN32  // Wine's WinHttpCrackUrl reads no IPv6 address (a host "[" on port 0)
        Good{"UserNameAndIpv6Port", "[Inventory]\nServer=https://serwis@[::1]:443/ocs\n",
             "https://serwis@[::1]:443/ocs", false, false},
#endif
        Good{"OtherSectionsAreAnotherProgramsAndLeftAlone",
             "[Window]\nWidth=3\nanything at all\n[Inventory]\nFiles=ocs\n[More]\nServer=ftp://\n",
             std::nullopt, false, true},
        Good{"Utf16WithItsMark", Utf16Le("[Inventory]\r\nServer=" + kUrl + "\r\n"), kUrl, false,
             false},
        Good{"EmptyFile", "", std::nullopt, false, false},
        Good{"DiskLineAlone", "[Label]\nDisk = yes\n", std::nullopt, false, false, true},
        Good{"DiskLineWordsCaseAndComment",
             "[label]\r\nDISK = On ; the main disk\r\n[Inventory]\r\nFiles=ocs\r\n", std::nullopt,
             false, true, true},
        Good{"DiskLineOff", "[Label]\nDisk=no\n", std::nullopt, false, false},
        Good{"DiskLineEmptyIsOff", "[Label]\nDisk=\n", std::nullopt, false, false}),
    [](const auto& info) { return info.param.name; });

struct Bad {
  const char* name;
  std::string text;
  std::string message;  // after "Settings file "<file>", "
};

class BadSettings : public testing::TestWithParam<Bad> {};

std::string Message(std::string_view text) {
  try {
    ParseInventorySettings(text, kFile);
    return "accepted";
  } catch (const base::Error& e) {
    return e.what();
  }
}

const std::string kFileNamed =
    "Settings file \"" + std::string(reinterpret_cast<const char*>(kFile.u8string().c_str())) +
    "\", ";

TEST_P(BadSettings, NameTheFileTheLineAndTheValue) {
  EXPECT_EQ(Message(GetParam().text), kFileNamed + GetParam().message);
}

// However the address is spelt, the library's reading of it finds the password, and no message
// shows it: not the refusal, not a second Server line, not a fault found before it.
TEST(BadSettings, APasswordIsRefusedAndNeverShown) {
  const std::string kRefused =
      "the address holds a password; give it in BRASK_SERVER_PASSWORD instead";
  const struct {
    const char* what;
    std::string text, message;
  } cases[] = {
      {"plain", "[Inventory]\nServer=http://serwis:tajne@ocs/ocsinventory\n",
       "line 2: Server \"http://ocs/ocsinventory\": " + kRefused},
      {"one slash", "[Inventory]\nServer=http:/serwis:tajne@ocs/ocsinventory\n",
       "line 2: Server \"http:/ocs/ocsinventory\": " + kRefused},
      {"three slashes", "[Inventory]\nServer=http:///serwis:tajne@ocs/ocsinventory\n",
       "line 2: Server \"http:///ocs/ocsinventory\": " + kRefused},
      {"no scheme", "[Inventory]\nServer=serwis:tajne@ocs/ocsinventory\n",
       "line 2: Server \"ocs/ocsinventory\": " + kRefused},
      {"scheme without slashes", "[Inventory]\nServer=HTTP:serwis:tajne@ocs\n",
       "line 2: Server \"HTTP:ocs\": " + kRefused},
      {"empty password", "[Inventory]\nServer=http://serwis:@ocs/\n",
       "line 2: Server \"http://ocs/\": " + kRefused},
      {"backslashes", "[Inventory]\nServer=http:\\\\serwis:tajne@ocs\\ocsinventory\n",
       "line 2: Server \"http:\\\\ocs\\ocsinventory\": an address holds no blanks, no control "
       "characters and none of \" < > \\ ^ ` { | }"},
      {"a blank too", "[Inventory]\nServer=http://serwis:tajne@ocs server/\n",
       "line 2: Server \"http://ocs server/\": an address holds no blanks, no control characters "
       "and none of \" < > \\ ^ ` { | }"},
      {"given twice", "[Inventory]\nServer=http://ocs/\nServer=http://serwis:tajne@ocs/x\n",
       "line 3: Server \"http://ocs/x\" is given a second time (first on line 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = Message(c.text);
    EXPECT_EQ(message, kFileNamed + c.message);
    EXPECT_EQ(message.find("tajne"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Notepad, BadSettings,
    testing::Values(
        Bad{"UnknownFormat", "[Inventory]\r\nFiles = glpi, xml\r\n",
            "line 2: Files \"glpi, xml\": unknown format \"xml\"; write glpi, ocs or both (glpi, "
            "ocs)"},
        Bad{"NotHttp", "; c\n[Inventory]\nServer = ftp://ocs/ocsinventory\n",
            "line 3: Server \"ftp://ocs/ocsinventory\": the address must start with http:// or "
            "https://"},
        Bad{"BareHostName", "[Inventory]\nServer=ocs.example.com\n",
            "line 2: Server \"ocs.example.com\": the address must start with http:// or "
            "https://"},
        Bad{"OneSlash", "[Inventory]\nServer=http:/ocs/ocsinventory\n",
            "line 2: Server \"http:/ocs/ocsinventory\": the address must start with http:// or "
            "https://"},
        Bad{"NoHost", "[Inventory]\nServer=https:///ocsinventory\n",
            "line 2: Server \"https:///ocsinventory\": no server name in the address"},
        Bad{"BlankInside", "[Inventory]\nServer=http://ocs server/\n",
            "line 2: Server \"http://ocs server/\": an address holds no blanks, no control "
            "characters and none of \" < > \\ ^ ` { | }"},
        Bad{"PortOutOfRange", "[Inventory]\nServer=http://ocs:65536/\n",
            "line 2: Server \"http://ocs:65536/\": the port must be a number from 1 to 65535"},
        Bad{"PortNotANumber", "[Inventory]\nServer=http://ocs:80a/\n",
            "line 2: Server \"http://ocs:80a/\": the port must be a number from 1 to 65535"},
        Bad{"PortZero", "[Inventory]\nServer=http://ocs:0/\n",
            "line 2: Server \"http://ocs:0/\": the port must be a number from 1 to 65535"},
        Bad{"EmptyPort", "[Inventory]\nServer=http://ocs:/\n",
            "line 2: Server \"http://ocs:/\": the port must be a number from 1 to 65535"},
        Bad{"UnclosedIpv6", "[Inventory]\nServer=http://[::1/\n",
            "line 2: Server \"http://[::1/\": the server's IPv6 address is malformed"},
        Bad{"KeyBeforeAnySection", "Server=" + kUrl + "\n[Inventory]\n",
            "line 1: \"Server=" + kUrl + "\" stands before any section; put [Inventory] above it"},
        Bad{"MisspeltKey", "[Inventory]\nSever=" + kUrl + "\n",
            "line 2: unknown key \"Sever\" in [Inventory]; its keys are Server and Files"},
        Bad{"GivenTwice", "[Inventory]\nFiles=glpi\n\nfiles = ocs\n",
            "line 4: files \"ocs\" is given a second time (first on line 2)"},
        Bad{"NoEquals", "[Inventory]\r\nServer " + kUrl + "\r\n",
            "line 2: \"Server " + kUrl + "\" is neither a [section], a key = value nor a comment"},
        Bad{"DiskNeitherYesNorNo", "[Label]\nDisk = tak\n",
            "line 2: Disk \"tak\": write yes or no"},
        Bad{"UnknownLabelKey", "[Label]\nDysk = yes\n",
            "line 2: unknown key \"Dysk\" in [Label]; its key is Disk"},
        Bad{"DiskGivenTwice", "[Label]\nDisk = yes\n[Label]\ndisk = no\n",
            "line 4: disk \"no\" is given a second time (first on line 2)"},
        Bad{"UnclosedSection", "[Inventory\nFiles=ocs\n",
            "line 1: \"[Inventory\" opens a section but has no closing ]"},
        // What a message quotes shows every byte: nothing rewrites the terminal line or ends the
        // message before its cause.
        Bad{"ControlCharactersShown", "[Inventory]\nFiles=glpi\rocs\x1B[2K\xFF\n",
            "line 2: Files \"glpi\\rocs\\x1B[2K\\xFF\": unknown format "
            "\"glpi\\rocs\\x1B[2K\\xFF\"; "
            "write glpi, ocs or both (glpi, ocs)"},
        Bad{"LongLineCut", "[Inventory]\n" + std::string(300, 'x') + "\n",
            "line 2: \"" + std::string(200, 'x') +
                "\u2026 (300 bytes in all)\" is neither a [section], a key = value nor a comment"},
        Bad{"NulByte", std::string("[Inventory]\nFiles=ocs\0\n", 23),
            "line 2: a NUL byte: the file is no text in UTF-8 (UTF-16 without its byte-order "
            "mark?); save it as UTF-8"},
        Bad{"Utf16WithoutItsMark", Utf16Le("[Inventory]\r\n").substr(2),
            "line 1: a NUL byte: the file is no text in UTF-8 (UTF-16 without its byte-order "
            "mark?); save it as UTF-8"}),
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
}  // namespace brask::delivery
