#pragma once
// Port connector, system slot and portable battery structures.
#include <cstdint>
#include <optional>
#include <string>

#include "smbios/PackedDate.h"
#include "smbios/RawStructure.h"
#include "smbios/SmbiosTypes.h"

namespace brask::smbios {

struct TPortConnectorInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::PortConnectorInformation;
  TRawStructure RAWPortConnectorInformation;
  TRawStructure& Raw() { return RAWPortConnectorInformation; }
  const TRawStructure& Raw() const { return RAWPortConnectorInformation; }

  std::string InternalReferenceDesignatorStr() const {
    return RAWPortConnectorInformation.String(0x04);
  }
  // Decodes a connector type byte (Internal 05h or External 07h) passed by the caller.
  std::string GetConnectorType(uint8_t Connector) const;
  std::string ExternalReferenceDesignatorStr() const {
    return RAWPortConnectorInformation.String(0x06);
  }
  std::string PortTypeStr() const;
};

struct TSystemSlotInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::SystemSlotsInformation;
  TRawStructure RAWSystemSlotInformation;
  TRawStructure& Raw() { return RAWSystemSlotInformation; }
  const TRawStructure& Raw() const { return RAWSystemSlotInformation; }

  std::string SlotDesignationStr() const { return RAWSystemSlotInformation.String(0x04); }
  std::string GetSlotType() const;
  std::string GetSlotDataBusWidth() const;
  std::string GetCurrentUsage() const;
  std::string GetSlotLength() const;
};

struct TBatteryInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::PortableBattery;
  TRawStructure RAWBatteryInfo;
  TRawStructure& Raw() { return RAWBatteryInfo; }
  const TRawStructure& Raw() const { return RAWBatteryInfo; }

  std::string GetLocationStr() const { return RAWBatteryInfo.String(0x04); }
  std::string GetManufacturerStr() const { return RAWBatteryInfo.String(0x05); }
  std::string GetManufacturerDateStr() const { return RAWBatteryInfo.String(0x06); }
  std::string GetSerialNumberStr() const { return RAWBatteryInfo.String(0x07); }
  std::string GetDeviceNameStr() const { return RAWBatteryInfo.String(0x08); }
  std::string GetDeviceChemistry() const;
  // Design Capacity times Design Capacity Multiplier, in mWh; a multiplier that is 0 or absent
  // (before SMBIOS 2.2) counts as 1. None when the capacity is unknown (0).
  std::optional<uint32_t> DesignCapacityMilliwattHours() const;
  std::string GetSBDSVersionNumberStr() const { return RAWBatteryInfo.String(0x0E); }
  // The packed SBDS date (year - 1980 in bits 15..9, month 8..5, day 4..0). Throws
  // base::Error("Invalid argument to date encode") when it holds no valid date, as firmware
  // that gives the date in the Manufacture Date string leaves it 0.
  TDateValue GetSBDSManufacturerDate() const;
  std::string GetSBDSDeviceChemistryStr() const { return RAWBatteryInfo.String(0x14); }
};

}  // namespace brask::smbios
