#pragma once
// BIOS, system, base board, enclosure and the string-only structures (OEM strings, system
// configuration options, BIOS languages, group associations).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "smbios/RawStructure.h"
#include "smbios/SmbiosTypes.h"

namespace brask::smbios {

struct TBiosInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::BIOSInformation;
  TRawStructure RAWBiosInformation;
  TRawStructure& Raw() { return RAWBiosInformation; }
  const TRawStructure& Raw() const { return RAWBiosInformation; }

  std::string VendorStr() const { return RAWBiosInformation.String(0x04); }
  std::string VersionStr() const { return RAWBiosInformation.String(0x05); }
  std::string ReleaseDateStr() const { return RAWBiosInformation.String(0x08); }
  // The ROM size in bytes: (BIOS ROM Size + 1) x 64 KB; FFh hands over to Extended BIOS ROM
  // Size where the structure has it (else it is 16 MB). None for a reserved unit.
  std::optional<uint64_t> BiosRomSizeBytes() const;
  // Extended BIOS ROM Size alone, in bytes: bits 13..0 count the unit of bits 15..14 (MB, GB;
  // the other two are reserved and give none). None in a structure that ends before it.
  std::optional<uint64_t> ExtendedBiosRomSizeBytes() const;
};

struct TSystemInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::SystemInformation;
  TRawStructure RAWSystemInformation;
  TRawStructure& Raw() { return RAWSystemInformation; }
  const TRawStructure& Raw() const { return RAWSystemInformation; }

  std::string ManufacturerStr() const { return RAWSystemInformation.String(0x04); }
  std::string ProductNameStr() const { return RAWSystemInformation.String(0x05); }
  std::string VersionStr() const { return RAWSystemInformation.String(0x06); }
  std::string SerialNumberStr() const { return RAWSystemInformation.String(0x07); }
  std::string SKUNumberStr() const { return RAWSystemInformation.String(0x19); }
  std::string FamilyStr() const { return RAWSystemInformation.String(0x1A); }
  // The UUID's 16 bytes as stored (all zero in a structure too short for them).
  std::array<uint8_t, 16> UuidBytes() const { return RAWSystemInformation.Bytes<16>(0x08); }
};

struct TBaseBoardInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::BaseBoardInformation;
  TRawStructure RAWBaseBoardInformation;
  TRawStructure& Raw() { return RAWBaseBoardInformation; }
  const TRawStructure& Raw() const { return RAWBaseBoardInformation; }

  std::string BoardTypeStr() const;

  std::string ManufacturerStr() const { return RAWBaseBoardInformation.String(0x04); }
  std::string ProductStr() const { return RAWBaseBoardInformation.String(0x05); }
  std::string VersionStr() const { return RAWBaseBoardInformation.String(0x06); }
  std::string SerialNumberStr() const { return RAWBaseBoardInformation.String(0x07); }
  std::string AssetTagStr() const { return RAWBaseBoardInformation.String(0x08); }
  std::string LocationinChassisStr() const { return RAWBaseBoardInformation.String(0x0A); }
};

struct TEnclosureInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::EnclosureInformation;
  TRawStructure RAWEnclosureInformation;
  TRawStructure& Raw() { return RAWEnclosureInformation; }
  const TRawStructure& Raw() const { return RAWEnclosureInformation; }

  std::string ManufacturerStr() const { return RAWEnclosureInformation.String(0x04); }
  std::string VersionStr() const { return RAWEnclosureInformation.String(0x06); }
  std::string SerialNumberStr() const { return RAWEnclosureInformation.String(0x07); }
  std::string AssetTagNumberStr() const { return RAWEnclosureInformation.String(0x08); }
  // The chassis type without its lock bit (bit 7).
  std::string TypeStr() const;
  std::string BootUpStateStr() const;
  std::string PowerSupplyStateStr() const;
};

struct TOEMStringsInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::OEMStrings;
  TRawStructure RAWOEMStringsInformation;
  TRawStructure& Raw() { return RAWOEMStringsInformation; }
  const TRawStructure& Raw() const { return RAWOEMStringsInformation; }

  std::string GetOEMString(int32_t index) const {
    return RAWOEMStringsInformation.StringByNumber(index);
  }
};

struct TSystemConfInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::SystemConfigurationOptions;
  TRawStructure RAWSystemConfInformation;
  TRawStructure& Raw() { return RAWSystemConfInformation; }
  const TRawStructure& Raw() const { return RAWSystemConfInformation; }

  std::string GetConfString(int32_t index) const {
    return RAWSystemConfInformation.StringByNumber(index);
  }
};

struct TBIOSLanguageInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::BIOSLanguageInformation;
  TRawStructure RAWBIOSLanguageInformation;
  TRawStructure& Raw() { return RAWBIOSLanguageInformation; }
  const TRawStructure& Raw() const { return RAWBIOSLanguageInformation; }

  std::string GetLanguageString(int32_t index) const {
    return RAWBIOSLanguageInformation.StringByNumber(index);
  }
  std::string GetCurrentLanguageStr() const { return RAWBIOSLanguageInformation.String(0x15); }
};

struct TGroupAssociationsInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::GroupAssociations;
  TRawStructure RAWGroupAssociationsInformation;
  TRawStructure& Raw() { return RAWGroupAssociationsInformation; }
  const TRawStructure& Raw() const { return RAWGroupAssociationsInformation; }

  std::string GetGroupName() const { return RAWGroupAssociationsInformation.String(0x04); }
};

}  // namespace brask::smbios
