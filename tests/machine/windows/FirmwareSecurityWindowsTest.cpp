// Boot mode, Secure Boot and the TPM from Windows' answers: a fake that answers as Windows does
// (its status codes), and the running system (under Wine: whatever it gives, without an error).
#include <windows.h>

#include <gtest/gtest.h>

#include "machine/FirmwareSecurityTpm.h"
#include "machine/windows/FirmwareSecurityWindows.h"

namespace brask::machine::os_windows {
namespace {

std::vector<uint8_t> ManufacturerAnswer(const char id[4]) {
  std::vector<uint8_t> b = {0x80, 0x01, 0, 0, 0, 27, 0, 0, 0, 0, 0, 0,
                            0,    0,    6, 0, 0, 0,  1, 0, 0, 1, 5};
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));
  return b;
}

struct FakeFirmware : FirmwareSecuritySystem {
  std::optional<uint32_t> type = FirmwareTypeUefi;
  RegistryDword secureBoot{ERROR_SUCCESS, 1};
  std::optional<TbsDeviceInfo> device = TbsDeviceInfo{kTbsSuccess, kTpmVersion20};
  TbsAnswer answer{kTbsSuccess, ManufacturerAnswer("IFX\0")};
  std::vector<std::vector<uint8_t>> commands;

  std::optional<uint32_t> FirmwareType() override { return type; }
  RegistryDword SecureBootEnabled() override { return secureBoot; }
  std::optional<TbsDeviceInfo> TpmDeviceInfo() override { return device; }
  TbsAnswer SubmitTpmCommand(std::span<const uint8_t> command) override {
    commands.emplace_back(command.begin(), command.end());
    return answer;
  }
};

TEST(FirmwareSecurityWindowsTest, AModernPcWithSecureBootAndATpm20) {
  FakeFirmware windows;
  const auto readout = ReadFirmwareSecurity(windows);
  EXPECT_EQ(readout.facts.bootMode, BootMode::Uefi);
  EXPECT_EQ(readout.facts.secureBoot, SecureBootState::On);
  EXPECT_EQ(readout.facts.tpm, TpmVersion::V2_0);
  EXPECT_EQ(readout.facts.tpmManufacturer, "IFX");
  EXPECT_TRUE(readout.warnings.empty());
  ASSERT_EQ(windows.commands.size(), 1u);
  EXPECT_EQ(windows.commands[0], TpmManufacturerCommand());
}

TEST(FirmwareSecurityWindowsTest, EachAnswerAsWindowsGivesIt) {
  struct Case {
    const char* what;
    std::function<void(FakeFirmware&)> change;
    std::optional<BootMode> mode;
    std::optional<SecureBootState> secureBoot;
    std::optional<TpmVersion> tpm;
    std::optional<std::string> maker;
    std::string warning;  // empty: none
  };
  const Case cases[] = {
      {"Secure Boot off", [](auto& w) { w.secureBoot.value = 0; }, BootMode::Uefi,
       SecureBootState::Off, TpmVersion::V2_0, "IFX", ""},
      {"UEFI without the State value",
       [](auto& w) {
         w.secureBoot = {ERROR_FILE_NOT_FOUND, 0};
       },
       BootMode::Uefi, SecureBootState::NotAvailable, TpmVersion::V2_0, "IFX", ""},
      {"the value refused",
       [](auto& w) {
         w.secureBoot = {ERROR_ACCESS_DENIED, 0};
       },
       BootMode::Uefi, std::nullopt, TpmVersion::V2_0, "IFX",
       "HKLM\\SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State\\UEFISecureBootEnabled: "},
      {"legacy BIOS", [](auto& w) { w.type = FirmwareTypeBios; }, BootMode::Legacy,
       SecureBootState::NotAvailable, TpmVersion::V2_0, "IFX", ""},
      {"boot mode unknown", [](auto& w) { w.type.reset(); }, std::nullopt, std::nullopt,
       TpmVersion::V2_0, "IFX", "GetFirmwareType: Windows does not tell the boot mode"},
      {"no TPM",
       [](auto& w) {
         w.device = TbsDeviceInfo{kTbsTpmNotFound, 0};
       },
       BootMode::Uefi, SecureBootState::On, TpmVersion::None, std::nullopt, ""},
      {"a TPM 1.2",
       [](auto& w) {
         w.device = TbsDeviceInfo{kTbsSuccess, kTpmVersion12};
       },
       BootMode::Uefi, SecureBootState::On, TpmVersion::V1_2, std::nullopt, ""},
      {"Windows 7", [](auto& w) { w.device.reset(); }, BootMode::Uefi, SecureBootState::On,
       std::nullopt, std::nullopt, "Tbsi_GetDeviceInfo: not on this version of Windows"},
      {"TBS disabled",
       [](auto& w) {
         w.device = TbsDeviceInfo{0x80284008, 0};
       },
       BootMode::Uefi, SecureBootState::On, std::nullopt, std::nullopt,
       "Tbsi_GetDeviceInfo: TPM Base Services answered 80284008h"},
      {"the command blocked",
       [](auto& w) {
         w.answer = {0x80284012, {}};
       },
       BootMode::Uefi, SecureBootState::On, TpmVersion::V2_0, std::nullopt,
       "the TPM's maker: Tbsip_Submit_Command answered 80284012h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFirmware windows;
    c.change(windows);
    const auto readout = ReadFirmwareSecurity(windows);
    EXPECT_EQ(readout.facts.bootMode, c.mode);
    EXPECT_EQ(readout.facts.secureBoot, c.secureBoot);
    EXPECT_EQ(readout.facts.tpm, c.tpm);
    EXPECT_EQ(readout.facts.tpmManufacturer, c.maker);
    if (c.warning.empty()) {
      EXPECT_TRUE(readout.warnings.empty()) << readout.warnings[0];
    } else {
      ASSERT_EQ(readout.warnings.size(), 1u);
      EXPECT_EQ(readout.warnings[0].substr(0, c.warning.size()), c.warning);
    }
  }
}

TEST(FirmwareSecurityWindowsTest, TheRunningSystemAnswersWithoutAnError) {
  const auto system = CreateWindowsFirmwareSecuritySystem();
  const auto readout = ReadFirmwareSecurity(*system);
  // Each part is either stated or named in a warning.
  EXPECT_TRUE(readout.facts.bootMode || !readout.warnings.empty());
  EXPECT_TRUE(readout.facts.tpm || !readout.warnings.empty());
  for (const auto& warning : readout.warnings)
    EXPECT_NE(warning.find(": "), std::string::npos) << warning;
  std::cout << "boot mode "
            << (readout.facts.bootMode == BootMode::Uefi ? "UEFI"
                : readout.facts.bootMode                 ? "legacy"
                                                         : "unknown")
            << ", TPM " << (readout.facts.tpm ? static_cast<int>(*readout.facts.tpm) : -1) << ", "
            << readout.warnings.size() << " warnings\n";
  for (const auto& warning : readout.warnings) std::cout << "  " << warning << "\n";
}

}  // namespace
}  // namespace brask::machine::os_windows
