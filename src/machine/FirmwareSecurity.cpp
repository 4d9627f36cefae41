/*
 * Turns a TPM vendor id into its maker's name by binary search in a constant table, so a new entry
 * must keep the order; the name returned views static text and stays valid for the program's life.
 */
#include "machine/FirmwareSecurity.h"

#include <algorithm>
#include <array>

namespace brask::machine {
namespace {

struct VendorName {
  std::string_view id, name;
};

// The TCG's TPM Vendor ID Registry, sorted by id.
constexpr std::array<VendorName, 25> kTpmVendors = {{
    {"AMD", "AMD"},
    {"ATML", "Atmel"},
    {"BRCM", "Broadcom"},
    {"CSCO", "Cisco"},
    {"FLYS", "Flyslice Technologies"},
    {"GOOG", "Google"},
    {"HISI", "Huawei"},
    {"HPE", "Hewlett Packard Enterprise"},
    {"IBM", "IBM"},
    {"IFX", "Infineon"},
    {"INTC", "Intel"},
    {"LEN", "Lenovo"},
    {"MSFT", "Microsoft"},
    {"NSM", "National Semiconductor"},
    {"NTC", "Nuvoton Technology"},
    {"NTZ", "Nationz"},
    {"QCOM", "Qualcomm"},
    {"ROCC", "Fuzhou Rockchip"},
    {"SECE", "SecEdge"},
    {"SMSC", "SMSC"},
    {"SMSN", "Samsung"},
    {"SNS", "Sinosun"},
    {"STM", "STMicroelectronics"},
    {"TXN", "Texas Instruments"},
    {"WEC", "Winbond"},
}};

}  // namespace

std::optional<std::string_view> TpmVendorName(std::string_view vendorId) {
  // For an unlisted id this gives the next greater entry or the end: "INTD" lands on "LEN". Hence
  // both checks below, the end first because it must not be dereferenced.
  const auto found =
      std::lower_bound(kTpmVendors.begin(), kTpmVendors.end(), vendorId,
                       [](const VendorName& e, std::string_view v) { return e.id < v; });
  if (found == kTpmVendors.end() || found->id != vendorId) return std::nullopt;
  return found->name;
}

}  // namespace brask::machine
