// Boot mode, Secure Boot and the TPM on fake trees of sysfs and efivarfs.
#include <gtest/gtest.h>

#include "machine/linux/FirmwareSecuritySysfs.h"
#include "support/Fixtures.h"
#include "support/linux/FakeSystemTree.h"

namespace brask::machine::os_linux {
namespace {

// Each case fills a FakeFirmware's temporary folder with the files it needs and then calls Read,
// which hands the folder's sys and dev to ReadFirmwareSecurity. Files have to be in place before
// Read. The checks cover both the facts and the warnings, since an empty fact with a warning
// (could not be told) differs from a definite answer such as NotAvailable or None. No tree is
// shared between cases, so none sees another's files.
constexpr char kEfivars[] = "sys/firmware/efi/efivars/";
constexpr char kSecureBoot[] = "SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c";

struct FakeFirmware {
  test::TempDir dir;
  // Built from dir's path, so dir must stay declared above it.
  test::FakeSystemTree tree{dir.path()};
  void Efi() const { tree.File("sys/firmware/efi/runtime", ""); }
  void Variable(const std::string& name, std::string bytes) const {
    tree.File(kEfivars + name, bytes);
  }
  FirmwareSecurityReadout Read() const {
    return ReadFirmwareSecurity(dir.path() / "sys", dir.path() / "dev");
  }
};

TEST(FirmwareSecuritySysfsTest, SecureBootFollowsItsVariable) {
  struct Case {
    const char* what;
    bool efi, efivarfs;
    std::optional<std::string> variable;
    std::optional<BootMode> mode;
    // Empty when the state could not be read; NotAvailable is an answer and brings no warning.
    std::optional<SecureBootState> state;
    size_t warnings;
  };
  // The explicit length keeps the three zero bytes, at which a plain literal would end. A whole
  // variable is these four bytes and one value byte, five in all; the cut one stops after four.
  const std::string attributes("\x06\x00\x00\x00", 4);
  const Case cases[] = {
      {"on", true, true, attributes + '\x01', BootMode::Uefi, SecureBootState::On, 0},
      {"off", true, true, attributes + '\x00', BootMode::Uefi, SecureBootState::Off, 0},
      {"firmware without Secure Boot", true, true, std::nullopt, BootMode::Uefi,
       SecureBootState::NotAvailable, 0},
      {"efivarfs not mounted", true, false, std::nullopt, BootMode::Uefi, std::nullopt, 1},
      {"a cut variable", true, true, attributes, BootMode::Uefi, std::nullopt, 1},
      {"legacy boot", false, false, std::nullopt, BootMode::Legacy, SecureBootState::NotAvailable,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFirmware f;
    if (c.efi) f.Efi();
    // Another variable makes the efivars folder exist, so a missing SecureBoot reads as firmware
    // without it. Without this file the same gap gives no state and one warning.
    if (c.efivarfs) f.Variable("SetupMode-8be4df61-93ca-11d2-aa0d-00e098032b8c", attributes + '\0');
    if (c.variable) f.Variable(kSecureBoot, *c.variable);
    const auto readout = f.Read();
    EXPECT_EQ(readout.facts.bootMode, c.mode);
    EXPECT_EQ(readout.facts.secureBoot, c.state);
    EXPECT_EQ(readout.warnings.size(), c.warnings);
  }
}

TEST(FirmwareSecuritySysfsTest, TheTpmsVersionAndMaker) {
  {
    FakeFirmware none;
    std::filesystem::create_directories(none.dir.path() / "sys/class/tpm");  // no device in it
    const auto readout = none.Read();
    EXPECT_EQ(readout.facts.tpm, TpmVersion::None);
    EXPECT_EQ(readout.facts.tpmManufacturer, std::nullopt);
    EXPECT_TRUE(readout.warnings.empty());
  }
  {
    // A TPM 1.2 states version and maker in its caps file.
    FakeFirmware old;
    // The maker is four ASCII bytes: 0x49 0x46 0x58 0x00 is I, F, X and a zero, which the expected
    // "IFX" leaves out.
    old.tree.File("sys/class/tpm/tpm0/device/caps",
                  "Manufacturer: 0x49465800\nTCG version: 1.2\nFirmware version: 3.19\n");
    const auto readout = old.Read();
    EXPECT_EQ(readout.facts.tpm, TpmVersion::V1_2);
    EXPECT_EQ(readout.facts.tpmManufacturer, "IFX");
    EXPECT_TRUE(readout.warnings.empty());
  }
  {
    // A TPM 2.0 whose resource manager cannot be opened: the version stays, the maker is a
    // warning.
    FakeFirmware tpm2;
    tpm2.tree.File("sys/class/tpm/tpm0/tpm_version_major", "2\n");
    const auto readout = tpm2.Read();
    EXPECT_EQ(readout.facts.tpm, TpmVersion::V2_0);
    EXPECT_EQ(readout.facts.tpmManufacturer, std::nullopt);
    // An ASSERT, because the next check indexes the first warning.
    ASSERT_EQ(readout.warnings.size(), 1u);
    EXPECT_EQ(readout.warnings[0], "the TPM's maker: " + (tpm2.dir.path() / "dev/tpmrm0").string() +
                                       ": No such file or directory");
  }
  {
    FakeFirmware odd;
    odd.tree.File("sys/class/tpm/tpm0/tpm_version_major", "3\n");
    const auto readout = odd.Read();
    // Empty, not None: a TPM is there, but its version is not one the reader knows.
    EXPECT_EQ(readout.facts.tpm, std::nullopt);
    ASSERT_EQ(readout.warnings.size(), 1u);
    EXPECT_NE(readout.warnings[0].find("an unknown version \"3\""), std::string::npos);
  }
}

}  // namespace
}  // namespace brask::machine::os_linux
