/*
 * Typed views over raw SMBIOS structures, one struct for each of six device-related types. Each
 * holds its raw structure and keeps no decoded copy, so a getter reads the raw data on every call
 * and reflects whatever the raw member holds then. Text fields are read inline by the offset of
 * the field, while coded fields have getters that are only declared here. The type constant and
 * the Raw() pair have the same names in each struct, so generic code can treat them alike.
 */
#pragma once
// On-board devices, built-in pointing device, probes and cooling devices.
#include <string>

#include "smbios/RawStructure.h"
#include "smbios/SmbiosTypes.h"

namespace brask::smbios {

struct TOnBoardSystemInformation {
  // Static and constexpr, so code can match a struct to its structure type at compile time,
  // without an object.
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::OnBoardDevicesInformation;
  TRawStructure RAWOnBoardSystemInfo;
  // The non-const overload lets a caller fill or replace the raw structure; through a const object
  // only the read-only one below is available.
  TRawStructure& Raw() { return RAWOnBoardSystemInfo; }
  const TRawStructure& Raw() const { return RAWOnBoardSystemInfo; }

  // 05h holds a string number, not text. The standard repeats a type byte and a string number for
  // each device, so this pair (04h, 05h) is the first device's, and a second device would start at
  // 06h.
  std::string GetDescription() const { return RAWOnBoardSystemInfo.String(0x05); }
  // The first device's type byte: bit 7 enabled, bits 6..0 the device type.
  bool Enabled() const;
  std::string GetTypeDescription() const;
};

struct TBuiltInPointingDeviceInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::BuiltinPointingDevice;
  TRawStructure RAWBuiltInPointingDeviceInfo;
  TRawStructure& Raw() { return RAWBuiltInPointingDeviceInfo; }
  const TRawStructure& Raw() const { return RAWBuiltInPointingDeviceInfo; }

  // The standard stores type and interface as one-byte codes at 04h and 05h, so neither can be
  // read with String() as a description is.
  std::string GetType() const;
  std::string GetInterface() const;
};

struct TVoltageProbeInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::VoltageProbe;
  TRawStructure RAWVoltageProbeInfo;
  TRawStructure& Raw() { return RAWVoltageProbeInfo; }
  const TRawStructure& Raw() const { return RAWVoltageProbeInfo; }

  std::string GetDescriptionStr() const { return RAWVoltageProbeInfo.String(0x04); }
  // Location and Status share one byte (05h): status in bits 7..5, location in bits 4..0.
  std::string GetLocation() const;
  // For a shared byte of 67h (011 00111 in binary) the status code is 3 and the location code is
  // 7.
  std::string GetStatus() const;
};

struct TCoolingDeviceInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::CoolingDevice;
  TRawStructure RAWCoolingDeviceInfo;
  TRawStructure& Raw() { return RAWCoolingDeviceInfo; }
  const TRawStructure& Raw() const { return RAWCoolingDeviceInfo; }

  // The description stands at 0Eh, not at 04h as in the probes, because a cooling device begins
  // with the handle of its temperature probe.
  std::string GetDescriptionStr() const { return RAWCoolingDeviceInfo.String(0x0E); }
  // Device Type and Status share one byte (06h): status in bits 7..5, type in bits 4..0.
  std::string GetDeviceType() const;
  std::string GetStatus() const;
};

struct TTemperatureProbeInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::TemperatureProbe;
  TRawStructure RAWTemperatureProbeInfo;
  TRawStructure& Raw() { return RAWTemperatureProbeInfo; }
  const TRawStructure& Raw() const { return RAWTemperatureProbeInfo; }

  std::string GetDescriptionStr() const { return RAWTemperatureProbeInfo.String(0x04); }
  // The standard packs location and status into byte 05h here too, split as in the voltage probe.
  std::string GetLocation() const;
  std::string GetStatus() const;
};

struct TElectricalCurrentProbeInformation {
  static constexpr TSMBiosTablesTypes kType = TSMBiosTablesTypes::ElectricalCurrentProbe;
  TRawStructure RAWElectricalCurrentProbeInfo;
  TRawStructure& Raw() { return RAWElectricalCurrentProbeInfo; }
  const TRawStructure& Raw() const { return RAWElectricalCurrentProbeInfo; }

  std::string GetDescriptionStr() const { return RAWElectricalCurrentProbeInfo.String(0x04); }
  // Same packed byte at 05h as in the other two probes, so the three location and status pairs
  // should be changed together.
  std::string GetLocation() const;
  std::string GetStatus() const;
};

}  // namespace brask::smbios
