#pragma once
// On-board devices, built-in pointing device, probes and cooling devices.
#include <string>

#include "smbios/RawStructure.h"
#include "smbios/SmbiosTypes.h"

namespace brask {

struct TOnBoardSystemInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::OnBoardDevicesInformation;
  TRawStructure RAWOnBoardSystemInfo;
  TRawStructure& Raw() { return RAWOnBoardSystemInfo; }

  std::string GetDescription() const { return RAWOnBoardSystemInfo.String(0x05); }
};

struct TBuiltInPointingDeviceInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::BuiltinPointingDevice;
  TRawStructure RAWBuiltInPointingDeviceInfo;
  TRawStructure& Raw() { return RAWBuiltInPointingDeviceInfo; }
};

struct TVoltageProbeInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::VoltageProbe;
  TRawStructure RAWVoltageProbeInfo;
  TRawStructure& Raw() { return RAWVoltageProbeInfo; }

  std::string GetDescriptionStr() const { return RAWVoltageProbeInfo.String(0x04); }
};

struct TCoolingDeviceInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::CoolingDevice;
  TRawStructure RAWCoolingDeviceInfo;
  TRawStructure& Raw() { return RAWCoolingDeviceInfo; }

  std::string GetDescriptionStr() const { return RAWCoolingDeviceInfo.String(0x0E); }
};

struct TTemperatureProbeInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::TemperatureProbe;
  TRawStructure RAWTemperatureProbeInfo;
  TRawStructure& Raw() { return RAWTemperatureProbeInfo; }

  std::string GetDescriptionStr() const { return RAWTemperatureProbeInfo.String(0x04); }
};

struct TElectricalCurrentProbeInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::ElectricalCurrentProbe;
  TRawStructure RAWElectricalCurrentProbeInfo;
  TRawStructure& Raw() { return RAWElectricalCurrentProbeInfo; }

  std::string GetDescriptionStr() const { return RAWElectricalCurrentProbeInfo.String(0x04); }
};

}  // namespace brask
