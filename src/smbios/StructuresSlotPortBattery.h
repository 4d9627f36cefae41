#pragma once
// Port connector, system slot and portable battery structures.
#include <string>

#include "smbios/RawStructure.h"
#include "smbios/SmbiosTypes.h"

namespace brask {

struct TPortConnectorInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::PortConnectorInformation;
  TRawStructure RAWPortConnectorInformation;
  TRawStructure& Raw() { return RAWPortConnectorInformation; }

  std::string InternalReferenceDesignatorStr() const {
    return RAWPortConnectorInformation.String(0x04);
  }
  std::string ExternalReferenceDesignatorStr() const {
    return RAWPortConnectorInformation.String(0x06);
  }
};

struct TSystemSlotInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::SystemSlotsInformation;
  TRawStructure RAWSystemSlotInformation;
  TRawStructure& Raw() { return RAWSystemSlotInformation; }

  std::string SlotDesignationStr() const { return RAWSystemSlotInformation.String(0x04); }
};

struct TBatteryInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::PortableBattery;
  TRawStructure RAWBatteryInfo;
  TRawStructure& Raw() { return RAWBatteryInfo; }

  std::string GetLocationStr() const { return RAWBatteryInfo.String(0x04); }
  std::string GetManufacturerStr() const { return RAWBatteryInfo.String(0x05); }
  std::string GetManufacturerDateStr() const { return RAWBatteryInfo.String(0x06); }
  std::string GetSerialNumberStr() const { return RAWBatteryInfo.String(0x07); }
  std::string GetDeviceNameStr() const { return RAWBatteryInfo.String(0x08); }
  std::string GetSBDSVersionNumberStr() const { return RAWBatteryInfo.String(0x0E); }
  std::string GetSBDSDeviceChemistryStr() const { return RAWBatteryInfo.String(0x14); }
};

}  // namespace brask
