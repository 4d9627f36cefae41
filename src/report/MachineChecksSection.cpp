// What a technician checks before a PC leaves the shop, after the graphics adapters: each
// disk's health, each battery's wear, each display, the firmware's security and the verdict on
// Windows 11.
#include <cstdio>
#include <string>

#include "base/Utf.h"
#include "readiness/ReadinessFacts.h"
#include "report/ReportFormat.h"
#include "report/ReportSections.h"

namespace brask::report {

namespace {

// A text of the system or of a device (UTF-8), after its label.
void TextField(ReportOut& out, std::string_view label, const std::string& text) {
  // Converted to UTF-16 because such a text may hold more than ASCII. That also picks the Line
  // overload that splits at line breaks, so a break inside a device's name cannot reach the sink
  // within a line.
  out.Line(base::Utf8ToUtf16(std::string(label) + text));
}

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

void WriteDiskHealth(const machine::DiskHealth& health, ReportOut& out) {
  const bool nvme = health.protocol == machine::DiskHealthProtocol::Nvme;
  TextField(out, "Disk                 ", health.disk + (nvme ? " (NVMe)" : " (ATA SMART)"));
  // Presence is tested before the value: a disk that gave no verdict is Unknown, not Failing.
  std::string verdict = !health.passed ? "Unknown" : *health.passed ? "Passed" : "Failing";
  // The warning is added to the verdict and does not replace it: a passed disk with the value 4
  // reads "Passed (critical warning 04h)". A value of 0 adds nothing.
  if (health.criticalWarning && *health.criticalWarning != 0)
    verdict += " (critical warning " + Hex(*health.criticalWarning, 2) + "h)";
  out.Line("Health               " + verdict);
  // From here on a value the disk did not report gets no line at all, unlike the battery's
  // capacities, which print Unknown.
  if (health.powerOnHours) out.Line("Power On Hours       " + Dec(*health.powerOnHours));
  // Widened to the signed type, so that a temperature below zero keeps its minus sign.
  if (health.temperatureCelsius)
    out.Line("Temperature          " + Dec(int64_t{*health.temperatureCelsius}) + " C");
  if (health.percentageUsed) out.Line("Percentage Used      " + Dec(*health.percentageUsed) + "%");
  // The threshold is shown only beside the spare it belongs to, as in "100% (threshold 10%)"; a
  // threshold alone prints nothing.
  if (health.availableSparePercent) {
    std::string spare = Dec(*health.availableSparePercent) + "%";
    if (health.availableSpareThresholdPercent)
      spare += " (threshold " + Dec(*health.availableSpareThresholdPercent) + "%)";
    out.Line("Available Spare      " + spare);
  }
  if (health.reallocatedSectors)
    out.Line("Reallocated Sectors  " + Dec(*health.reallocatedSectors));
  if (health.pendingSectors) out.Line("Pending Sectors      " + Dec(*health.pendingSectors));
  if (health.uncorrectableSectors)
    out.Line("Uncorrectable Sectors " + Dec(*health.uncorrectableSectors));
  if (health.mediaErrors) out.Line("Media Errors         " + Dec(*health.mediaErrors));
  if (health.unsafeShutdowns) out.Line("Unsafe Shutdowns     " + Dec(*health.unsafeShutdowns));
  out.Separator();
}

void WriteBattery(const machine::BatteryWear& battery, ReportOut& out) {
  TextField(out, "Battery              ", battery.name.value_or("(no name)"));
  if (battery.manufacturer) TextField(out, "Manufacturer         ", *battery.manufacturer);
  if (battery.model) TextField(out, "Model                ", *battery.model);
  if (battery.serialNumber) TextField(out, "Serial Number        ", *battery.serialNumber);
  // Capacities, wear and cycle count keep their lines when the value is missing, so each battery's
  // block shows what could not be read.
  const auto capacity = [](const std::optional<uint64_t>& mwh) {
    return mwh ? Dec(*mwh) + " mWh" : std::string("Unknown");
  };
  out.Line("Design Capacity      " + capacity(battery.designCapacityMilliwattHours));
  out.Line("Full Charge Capacity " + capacity(battery.fullChargeCapacityMilliwattHours));
  // The wear may be missing too, and then prints Unknown; otherwise 12.34 prints as "12.3%".
  const auto wear = machine::WearPercent(battery);
  out.Line("Wear                 " + (wear ? OneDecimal(*wear) + "%" : std::string("Unknown")));
  out.Line("Cycle Count          " +
           (battery.cycleCount ? Dec(*battery.cycleCount) : std::string("Unknown")));
  out.Separator();
}

void WriteDisplay(const machine::DisplayFacts& display, ReportOut& out) {
  TextField(out, "Display              ", display.connector);
  TextField(out, "Maker                ",
            display.makerId + (display.makerName ? " (" + *display.makerName + ")" : ""));
  out.Line("Product Code         " + Hex(display.productCode, 4) + "h");
  // Laptop panels name their model only in the alphanumeric strings.
  std::string model = display.modelName.value_or("");
  // An empty model name is treated like a missing one. The strings are joined with one blank
  // between them: "AB" and "CD 2" give "AB CD 2".
  if (model.empty()) {
    for (const std::string& text : display.texts) model += (model.empty() ? "" : " ") + text;
  }
  if (!model.empty()) TextField(out, "Model                ", model);
  // The serial number as text wins over the numeric one, and at most one of them is printed.
  if (display.serialText) {
    TextField(out, "Serial Number        ", *display.serialText);
  } else if (display.serialNumber) {
    out.Line("Serial Number        " + Dec(*display.serialNumber));
  }
  // The year of manufacture wins over the model year. The week is shown only together with that
  // year: week 12 of 2021 gives "week 12, 2021".
  if (display.yearOfManufacture) {
    out.Line("Manufactured         " +
             (display.weekOfManufacture ? "week " + Dec(*display.weekOfManufacture) + ", "
                                        : std::string()) +
             Dec(*display.yearOfManufacture));
  } else if (display.modelYear) {
    out.Line("Model Year           " + Dec(*display.modelYear));
  }
  if (display.diagonalInches)
    out.Line("Diagonal             " + OneDecimal(*display.diagonalInches) + " in");
  // A mode needs both dimensions. The rate stays an empty text when it is not known, so it can be
  // appended either way: "1920 x 1080 at 59.94 Hz" or just "1920 x 1080".
  if (display.nativeWidth && display.nativeHeight) {
    char rate[32] = "";
    if (display.refreshHz) std::snprintf(rate, sizeof rate, " at %.2f Hz", *display.refreshHz);
    out.Line("Native Mode          " + Dec(*display.nativeWidth) + " x " +
             Dec(*display.nativeHeight) + rate + (display.interlaced ? " interlaced" : ""));
  }
  out.Separator();
}

void WriteFirmwareSecurity(const std::optional<machine::FirmwareSecurity>& firmware,
                           ReportOut& out) {
  // Missing facts are replaced by a default object, so the block keeps its three lines in either
  // case.
  const machine::FirmwareSecurity facts = firmware.value_or(machine::FirmwareSecurity{});
  out.Line(std::string("Boot Mode            ") + (!facts.bootMode ? "Unknown"
                                                   : *facts.bootMode == machine::BootMode::Uefi
                                                       ? "UEFI"
                                                       : "Legacy BIOS"));
  std::string secureBoot = "Unknown";
  // An empty optional equals none of these values, so "Unknown" stays without a separate test for
  // presence.
  if (facts.secureBoot == machine::SecureBootState::On) secureBoot = "On";
  if (facts.secureBoot == machine::SecureBootState::Off) secureBoot = "Off";
  if (facts.secureBoot == machine::SecureBootState::NotAvailable) secureBoot = "Not available";
  out.Line("Secure Boot          " + secureBoot);
  std::string tpm = "Unknown";
  if (facts.tpm == machine::TpmVersion::None) tpm = "None";
  if (facts.tpm == machine::TpmVersion::V1_2) tpm = "1.2";
  if (facts.tpm == machine::TpmVersion::V2_0) tpm = "2.0";
  // The maker is added whatever the version says, by its vendor name where one is found, else by
  // the identifier as it was read.
  if (facts.tpmManufacturer) {
    const auto name = machine::TpmVendorName(*facts.tpmManufacturer);
    tpm += " (" + (name ? std::string(*name) : *facts.tpmManufacturer) + ")";
  }
  TextField(out, "TPM                  ", tpm);
  out.Separator();
}

void WriteReadiness(const readiness::Readiness& verdict, ReportOut& out) {
  using readiness::Outcome;
  using readiness::Verdict;
  out.Line(std::string("Windows 11           ") + (verdict.verdict == Verdict::Ready ? "Ready"
                                                   : verdict.verdict == Verdict::NotReady
                                                       ? "Not ready"
                                                       : "Unknown"));
  // Met requirements are left out, so a Ready PC shows no requirement lines. The texts go through
  // TextField because one of them can quote the processor's model as the firmware gives it.
  for (const readiness::RequirementResult& result : verdict.requirements) {
    if (result.outcome == Outcome::Met) continue;
    TextField(out, result.outcome == Outcome::NotMet ? "  Not met: " : "  Unknown: ", result.text);
  }
  out.Line("Processor Lists      " + verdict.listDate);
  out.Separator();
}

}  // namespace

void WriteMachineChecksSection(const smbios::TSmbiosReader& reader, const ChecksSection& checks,
                               ReportOut& out) {
  // Leaves before the title is written, so a report without checks holds no trace of the section.
  if (!checks.shown) return;
  const machine::MachineFacts* facts = checks.facts;
  out.Line("PC Checks");
  out.Line("---------");
  if (facts == nullptr) {
    out.Line("Reading the disks' health, the batteries, the displays and the firmware...");
    out.Separator();
    return;
  }
  // Each list's entries, or one line saying there is none, and a separator after each block.
  const auto none = [&out](std::string_view line) {
    out.Line(line);
    out.Separator();
  };
  for (const auto& health : facts->diskHealth) WriteDiskHealth(health, out);
  // Tested apart from the list, because some disks may have been read and others not: two disks
  // read with this flag set give two blocks and then this line. The flag also takes the place of
  // "No disk health was read".
  if (facts->diskHealthNeedsAdministrator) {
    none("Disk health needs administrator rights");
  } else if (facts->diskHealth.empty()) {
    none("No disk health was read");
  }
  for (const auto& battery : facts->batteries) WriteBattery(battery, out);
  if (facts->batteries.empty()) none("No battery was found");
  for (const auto& display : facts->displays) WriteDisplay(display, out);
  if (facts->displays.empty()) none("No display with an EDID was found");
  WriteFirmwareSecurity(facts->firmwareSecurity, out);
  // Judged anew each time the section is written, from the reader and the facts together, so the
  // caller passes no verdict in.
  WriteReadiness(readiness::EvaluateWindows11Readiness(readiness::ReadinessInputOf(reader, *facts)),
                 out);
}

}  // namespace brask::report
