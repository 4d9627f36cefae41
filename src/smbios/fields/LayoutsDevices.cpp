// Layouts of the on-board devices (type 10), built-in pointing device (21), voltage, temperature
// and electrical current probes (26, 28, 29) and cooling devices (27).
#include "smbios/CodeTexts.h"
#include "smbios/StructuresDevices.h"
#include "smbios/fields/FieldRules.h"
#include "smbios/fields/LayoutTexts.h"
#include "smbios/fields/Layouts.h"

namespace brask::smbios::fields {

namespace {

// One byte carries both facts: 85h gives device_enabled from bit 7 and code 5 from the low bits.
// The text is a lookup by code because the byte repeats per device, so a decoder with one fixed
// offset could not serve it.
constexpr Part kOnBoardDeviceType[] = {
    {"device_enabled", 7, 7, Part::As::Flag},
    {"device_type", 6, 0, Part::As::Text, &ByCode<&OnBoardDeviceTypeText>},
};

// Offsets count from the start of a record: the second device's string number is at 04h + 2 + 01h
// = 07h of the structure.
constexpr Field kOnBoardDevice[] = {
    Packed("device_type", 0x00, 1, kOnBoardDeviceType),
    String("description_string", 0x01),
};

// Two bytes per device after the header.
size_t OnBoardDevices(const TRawStructure& s) {
  // The guard keeps a Length below 4 from yielding a bogus count, and the division drops an odd
  // last byte: Length 9 gives two devices.
  return s.Length() > 4 ? (s.Length() - 4) / 2 : 0;
}
// Must match both the bytes that kOnBoardDevice spans and the divisor in OnBoardDevices.
size_t OnBoardDeviceLength(const TRawStructure&) {
  return 2;
}

constexpr Field kOnBoardDevices[] = {
    {.name = "devices",
     .offset = 0x04,
     .width = 0,
     .kind = Kind::Records,
     .count = &OnBoardDevices,
     .stride = &OnBoardDeviceLength,
     .items = kOnBoardDevice},
};

constexpr Field kPointingDevice[] = {
    Coded("type", 0x04, 1,
          &Decoded<TBuiltInPointingDeviceInformation, &TBuiltInPointingDeviceInformation::GetType>),
    Coded("interface", 0x05, 1,
          &Decoded<TBuiltInPointingDeviceInformation,
                   &TBuiltInPointingDeviceInformation::GetInterface>),
    Number("number_of_buttons", 0x06, 1),
};

// Status in bits 7..5, location in bits 4..0.
template <typename Probe>
constexpr Part kProbeLocationAndStatus[] = {
    {"status", 7, 5, Part::As::Text, &Decoded<Probe, &Probe::GetStatus>},
    {"location", 4, 0, Part::As::Text, &Decoded<Probe, &Probe::GetLocation>},
};

// One table serves three probe classes: the offsets are the same, and Probe only picks the
// decoders for status and location. The offset given to WordUnless8000h must equal the row's own,
// as the rule reads by its template argument and not by the row.
template <typename Probe>
constexpr Field kProbe[] = {
    String("description", 0x04),
    Packed("location_and_status", 0x05, 1, kProbeLocationAndStatus<Probe>),
    Of(Kind::Reading, "maximum_value", 0x06, 2),
    Of(Kind::Reading, "minimum_value", 0x08, 2),
    Amount("resolution", 0x0A, 2, &WordUnless8000h<0x0A>),
    Of(Kind::Reading, "tolerance", 0x0C, 2),
    Amount("accuracy", 0x0E, 2, &WordUnless8000h<0x0E>),
    Number("oem_defined", 0x10, 4),
    Of(Kind::Reading, "nominal_value", 0x14, 2),
};

// A byte of 65h holds status 3 and device type 5. Both texts come from decoders that are given the
// whole structure, not the extracted bits.
constexpr Part kCoolingDeviceTypeAndStatus[] = {
    {"status", 7, 5, Part::As::Text,
     &Decoded<TCoolingDeviceInformation, &TCoolingDeviceInformation::GetStatus>},
    {"device_type", 4, 0, Part::As::Text,
     &Decoded<TCoolingDeviceInformation, &TCoolingDeviceInformation::GetDeviceType>},
};

constexpr Field kCoolingDevice[] = {
    Handle("temperature_probe_handle", 0x04),
    Packed("device_type_and_status", 0x06, 1, kCoolingDeviceTypeAndStatus),
    Number("cooling_unit_group", 0x07, 1),
    Number("oem_defined", 0x08, 4),
    Amount("nominal_speed", 0x0C, 2, &WordUnless8000h<0x0C>),
    String("description", 0x0E),
};

}  // namespace

// The span points at a constexpr table of static lifetime, so it stays valid after the return.
template <>
std::span<const Field> LayoutOf<TOnBoardSystemInformation>() {
  return kOnBoardDevices;
}

template <>
std::span<const Field> LayoutOf<TBuiltInPointingDeviceInformation>() {
  return kPointingDevice;
}

template <>
std::span<const Field> LayoutOf<TVoltageProbeInformation>() {
  return kProbe<TVoltageProbeInformation>;
}

template <>
std::span<const Field> LayoutOf<TCoolingDeviceInformation>() {
  return kCoolingDevice;
}

template <>
std::span<const Field> LayoutOf<TTemperatureProbeInformation>() {
  return kProbe<TTemperatureProbeInformation>;
}

template <>
std::span<const Field> LayoutOf<TElectricalCurrentProbeInformation>() {
  return kProbe<TElectricalCurrentProbeInformation>;
}

}  // namespace brask::smbios::fields
