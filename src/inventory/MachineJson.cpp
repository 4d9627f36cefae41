/*
 * Writes a live machine's facts and its Windows 11 readiness as members of a JSON object that the
 * caller has already opened. Each kind of fact has a helper that writes one whole object, and the
 * public functions place those objects under their keys or in arrays. Optional facts go through
 * the Member overloads, which leave out both key and value when nothing is known, so an absent
 * member means unknown, while zero, false and an empty array are real values. All output goes to
 * the one JsonWriter in call order, so each Key must be followed by exactly one value, and each
 * Begin needs its End.
 */
#include "inventory/MachineJson.h"

#include <type_traits>

namespace brask::inventory {

namespace {

// Tests only whether the text is present: an empty string that is present is still written as "".
// The test comes before Key because a key already written could not be taken back.
void Member(JsonWriter& out, const char* key, const std::optional<std::string>& text) {
  if (!text) return;
  out.Key(key);
  out.String(*text);
}

void Member(JsonWriter& out, const char* key, const std::optional<uint64_t>& number) {
  if (!number) return;
  out.Key(key);
  out.Number(*number);
}

// The test is for presence, not truth, so a known false is written as false. The overload also
// keeps flags away from the template below, which would accept bool as an unsigned type and write
// true as 1.
void Member(JsonWriter& out, const char* key, const std::optional<bool>& flag) {
  if (!flag) return;
  out.Key(key);
  out.Bool(*flag);
}

void Member(JsonWriter& out, const char* key, const std::optional<unsigned>& number) {
  if (!number) return;
  out.Key(key);
  out.Number(*number);
}

// The only overload that goes through Signed, so a value such as -5 keeps its sign.
void Member(JsonWriter& out, const char* key, const std::optional<int>& number) {
  if (!number) return;
  out.Key(key);
  out.Signed(*number);
}

void Member(JsonWriter& out, const char* key, const std::optional<double>& number) {
  if (!number) return;
  out.Key(key);
  out.Double(*number);
}

// Takes the unsigned widths without an overload of their own, such as uint8_t or uint16_t. Without
// it an optional<uint8_t> would convert equally well to several of the optionals above and the
// call would be ambiguous. Where a plain overload matches exactly, it wins over this template. The
// value widens to uint64_t, so a uint8_t of 100 comes out as the number 100, not as a character.
template <typename Number>
void Member(JsonWriter& out, const char* key,
            const std::optional<Number>& number) requires std::is_unsigned_v<Number> {
  if (!number) return;
  out.Key(key);
  out.Number(*number);
}

// With none of the three facts known, this still writes an empty object, since the caller has
// already written the key.
void Computer(JsonWriter& out, const machine::ComputerFacts& computer) {
  out.BeginObject();
  Member(out, "host_name", computer.hostName);
  Member(out, "domain", computer.domain);
  Member(out, "workgroup", computer.workgroup);
  out.EndObject();
}

void OperatingSystem(JsonWriter& out, const machine::OperatingSystemFacts& os) {
  out.BeginObject();
  Member(out, "name", os.name);
  Member(out, "version", os.version);
  Member(out, "build_number", os.buildNumber);
  Member(out, "kernel_release", os.kernelRelease);
  Member(out, "architecture", os.architecture);
  out.EndObject();
}

void Disk(JsonWriter& out, const machine::DiskFacts& disk) {
  out.BeginObject();
  Member(out, "name", disk.name);
  Member(out, "model", disk.model);
  Member(out, "serial_number", disk.serialNumber);
  Member(out, "firmware_revision", disk.firmwareRevision);
  Member(out, "size", disk.sizeBytes);
  Member(out, "interface", disk.interfaceType);
  // An unknown kind leaves the member out, so the two-way choice below never turns "unknown" into
  // "HDD".
  if (disk.kind) {
    out.Key("kind");
    out.String(*disk.kind == machine::DiskKind::SSD ? "SSD" : "HDD");
  }
  Member(out, "removable", disk.removable);
  out.EndObject();
}

void NetworkAdapter(JsonWriter& out, const machine::NetworkAdapterFacts& adapter) {
  out.BeginObject();
  Member(out, "name", adapter.name);
  Member(out, "mac_address", adapter.macAddress);
  if (adapter.kind) {
    out.Key("kind");
    out.String(*adapter.kind == machine::NetworkKind::Wired ? "wired" : "wireless");
  }
  // A plain bool with no unknown state, so unlike the kind it is written for every adapter.
  out.Key("physical");
  out.Bool(adapter.physical);
  out.EndObject();
}

// The disk and the protocol are always written, so a record can be told apart even when no reading
// is known. A counter of 0 is written as 0, and one that was not read is missing.
void DiskHealth(JsonWriter& out, const machine::DiskHealth& health) {
  out.BeginObject();
  out.Key("disk");
  out.String(health.disk);
  out.Key("protocol");
  out.String(health.protocol == machine::DiskHealthProtocol::Nvme ? "NVMe" : "ATA");
  Member(out, "passed", health.passed);
  Member(out, "critical_warning", health.criticalWarning);
  Member(out, "power_on_hours", health.powerOnHours);
  Member(out, "temperature_celsius", health.temperatureCelsius);
  Member(out, "percentage_used", health.percentageUsed);
  Member(out, "available_spare_percent", health.availableSparePercent);
  Member(out, "available_spare_threshold_percent", health.availableSpareThresholdPercent);
  Member(out, "reallocated_sectors", health.reallocatedSectors);
  Member(out, "pending_sectors", health.pendingSectors);
  Member(out, "uncorrectable_sectors", health.uncorrectableSectors);
  Member(out, "media_errors", health.mediaErrors);
  Member(out, "unsafe_shutdowns", health.unsafeShutdowns);
  out.EndObject();
}

void Battery(JsonWriter& out, const machine::BatteryWear& battery) {
  out.BeginObject();
  Member(out, "name", battery.name);
  Member(out, "manufacturer", battery.manufacturer);
  Member(out, "model", battery.model);
  Member(out, "serial_number", battery.serialNumber);
  Member(out, "design_capacity_mwh", battery.designCapacityMilliwattHours);
  Member(out, "full_charge_capacity_mwh", battery.fullChargeCapacityMilliwattHours);
  // Computed from the battery record at the time of writing, not read from a field of its own.
  Member(out, "wear_percent", machine::WearPercent(battery));
  Member(out, "cycle_count", battery.cycleCount);
  out.EndObject();
}

void Display(JsonWriter& out, const machine::DisplayFacts& display) {
  out.BeginObject();
  out.Key("connector");
  out.String(display.connector);
  out.Key("maker_id");
  out.String(display.makerId);
  Member(out, "maker_name", display.makerName);
  out.Key("product_code");
  out.Number(display.productCode);
  Member(out, "model_name", display.modelName);
  Member(out, "serial_text", display.serialText);
  Member(out, "serial_number", display.serialNumber);
  // Written even when there are no texts, as an empty array.
  out.Key("texts");
  out.BeginArray();
  for (const std::string& text : display.texts) out.String(text);
  out.EndArray();
  Member(out, "week_of_manufacture", display.weekOfManufacture);
  Member(out, "year_of_manufacture", display.yearOfManufacture);
  Member(out, "model_year", display.modelYear);
  out.Key("edid_version");
  // A string and not a number: version 1 with revision 4 gives "1.4", and a revision of 10 stays
  // distinct from a revision of 1.
  out.String(std::to_string(display.edidVersion) + "." + std::to_string(display.edidRevision));
  out.Key("digital");
  out.Bool(display.digital);
  Member(out, "width_mm", display.widthMillimetres);
  Member(out, "height_mm", display.heightMillimetres);
  Member(out, "diagonal_inches", display.diagonalInches);
  Member(out, "native_width", display.nativeWidth);
  Member(out, "native_height", display.nativeHeight);
  Member(out, "refresh_hz", display.refreshHz);
  // The interlaced flag is a plain bool that cannot say "unknown", so it is written only when a
  // native width shows that there is a mode for it to describe.
  if (display.nativeWidth) {
    out.Key("interlaced");
    out.Bool(display.interlaced);
  }
  out.EndObject();
}

// Separates a state that is not known, where the member is missing, from a known negative one,
// such as "not available" for Secure Boot or "none" for the TPM.
void FirmwareSecurity(JsonWriter& out, const machine::FirmwareSecurity& firmware) {
  out.BeginObject();
  if (firmware.bootMode) {
    out.Key("boot_mode");
    out.String(*firmware.bootMode == machine::BootMode::Uefi ? "UEFI" : "legacy");
  }
  if (firmware.secureBoot) {
    out.Key("secure_boot");
    // There is no default: a new enumerator needs a case here, or the key above is left without
    // its value. The same holds for the TPM switch below.
    switch (*firmware.secureBoot) {
      case machine::SecureBootState::On:
        out.String("on");
        break;
      case machine::SecureBootState::Off:
        out.String("off");
        break;
      case machine::SecureBootState::NotAvailable:
        out.String("not available");
        break;
    }
  }
  if (firmware.tpm) {
    out.Key("tpm");
    switch (*firmware.tpm) {
      case machine::TpmVersion::None:
        out.String("none");
        break;
      case machine::TpmVersion::V1_2:
        out.String("1.2");
        break;
      case machine::TpmVersion::V2_0:
        out.String("2.0");
        break;
    }
  }
  Member(out, "tpm_manufacturer", firmware.tpmManufacturer);
  if (firmware.tpmManufacturer) {
    // The name is an addition to the manufacturer text written above; when the lookup has none,
    // only that text appears.
    if (const auto name = machine::TpmVendorName(*firmware.tpmManufacturer)) {
      out.Key("tpm_manufacturer_name");
      out.String(*name);
    }
  }
  out.EndObject();
}

}  // namespace

// Opens no object of its own, so the caller must be inside one. The lists are written even when
// empty, so a reader can count on finding their keys, while the computer, operating system and
// firmware security members appear only when known.
void WriteMachineFacts(JsonWriter& out, const machine::MachineFacts& facts) {
  if (facts.computer) {
    out.Key("computer");
    Computer(out, *facts.computer);
  }
  if (facts.operatingSystem) {
    out.Key("operating_system");
    OperatingSystem(out, *facts.operatingSystem);
  }
  out.Key("disks");
  out.BeginArray();
  for (const auto& disk : facts.disks) Disk(out, disk);
  out.EndArray();
  out.Key("network_adapters");
  out.BeginArray();
  for (const auto& adapter : facts.networkAdapters) NetworkAdapter(out, adapter);
  out.EndArray();
  out.Key("disk_health");
  out.BeginArray();
  for (const auto& health : facts.diskHealth) DiskHealth(out, health);
  out.EndArray();
  out.Key("disk_health_needs_administrator");
  out.Bool(facts.diskHealthNeedsAdministrator);
  out.Key("batteries");
  out.BeginArray();
  for (const auto& battery : facts.batteries) Battery(out, battery);
  out.EndArray();
  out.Key("displays");
  out.BeginArray();
  for (const auto& display : facts.displays) Display(out, display);
  out.EndArray();
  if (facts.firmwareSecurity) {
    out.Key("firmware_security");
    FirmwareSecurity(out, *facts.firmwareSecurity);
  }
}

// Adds a single member, with its own object, to the object the caller has open. Requirements keep
// the order they have in the result; an unmet memory requirement gives "requirement": "memory",
// "outcome": "not met" and then its text.
void WriteWindows11Readiness(JsonWriter& out, const readiness::Readiness& readiness) {
  using readiness::Outcome;
  using readiness::Requirement;
  using readiness::Verdict;
  out.Key("windows11_readiness");
  out.BeginObject();
  out.Key("verdict");
  // Any verdict other than the two named ones is written as "unknown"; the outcomes below follow
  // the same pattern.
  out.String(readiness.verdict == Verdict::Ready      ? "ready"
             : readiness.verdict == Verdict::NotReady ? "not ready"
                                                      : "unknown");
  out.Key("list_date");
  out.String(readiness.listDate);
  Member(out, "listed_model", readiness.listedModel);
  out.Key("requirements");
  out.BeginArray();
  for (const readiness::RequirementResult& result : readiness.requirements) {
    out.BeginObject();
    out.Key("requirement");
    // These identifiers are part of the document's format, so renaming one changes what readers
    // must look for. A new requirement needs its own case, or its key gets no value.
    switch (result.requirement) {
      case Requirement::Tpm20:
        out.String("tpm_2_0");
        break;
      case Requirement::UefiSecureBoot:
        out.String("uefi_secure_boot");
        break;
      case Requirement::Memory:
        out.String("memory");
        break;
      case Requirement::Storage:
        out.String("storage");
        break;
      case Requirement::Processor64Bit:
        out.String("processor_64_bit");
        break;
      case Requirement::ProcessorCores:
        out.String("processor_cores");
        break;
      case Requirement::ProcessorSpeed:
        out.String("processor_speed");
        break;
      case Requirement::ProcessorListed:
        out.String("processor_listed");
        break;
    }
    out.Key("outcome");
    out.String(result.outcome == Outcome::Met      ? "met"
               : result.outcome == Outcome::NotMet ? "not met"
                                                   : "unknown");
    out.Key("text");
    out.String(result.text);
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

}  // namespace brask::inventory
