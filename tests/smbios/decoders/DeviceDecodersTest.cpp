/*
 * Checks the decoders of probes, cooling devices, onboard devices and pointing devices. In the
 * first three, one byte carries two values, so a case lists the packed byte with both results it
 * must split into; pointing devices keep type and interface in separate bytes. Each case builds
 * its own readers, each over one structure, and looks at the first entry. An unassigned code has
 * to come out as Unknown without disturbing the value beside it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "OneStructure.h"
#include "smbios/uSmbiosReader.h"

namespace brask::test {
namespace {

// The top three bits are the status and the low five the location: CBh is 110 01011 in binary, so
// status 6 and location 0Bh.
TEST(ProbeDecoders, StatusAndLocationShareOneByte) {
  const struct {
    uint8_t packed;
    const char* status;
    const char* location;             // voltage and current probes
    // Parts from `location` at 6Fh, where 0Fh has a name for temperature probes and none for the
    // other two, so one location table for the three would fail there.
    const char* temperatureLocation;  // temperature probes know more places
  } cases[] = {
      {0x67, "OK", "Motherboard", "Motherboard"},    // status 3, location 7
      {0xA3, "Critical", "Processor", "Processor"},  // status 5, location 3
      {0xCB, "Non-recoverable", "Add-in Card", "Add-in Card"},
      {0x6F, "OK", "Unknown", "Drive Back Plane"},  // location 0Fh
      {0xE1, "Unknown", "Other", "Other"},          // status 7 is not assigned
      {0x00, "Unknown", "Unknown", "Unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.packed);
    auto voltage = ReaderWith(Structure(26, 0x16, 0x1A00).Byte(0x05, c.packed));
    EXPECT_EQ(voltage->VoltageProbeInformation()[0].GetStatus(), c.status);
    EXPECT_EQ(voltage->VoltageProbeInformation()[0].GetLocation(), c.location);
    auto temperature = ReaderWith(Structure(28, 0x16, 0x1C00).Byte(0x05, c.packed));
    EXPECT_EQ(temperature->TemperatureProbeInformation()[0].GetStatus(), c.status);
    EXPECT_EQ(temperature->TemperatureProbeInformation()[0].GetLocation(), c.temperatureLocation);
    auto current = ReaderWith(Structure(29, 0x16, 0x1D00).Byte(0x05, c.packed));
    EXPECT_EQ(current->ElectricalCurrentProbeInformation()[0].GetStatus(), c.status);
    EXPECT_EQ(current->ElectricalCurrentProbeInformation()[0].GetLocation(), c.location);
  }
}

// 71h is 011 10001 in binary: status 3 and type 11h. A mask of four bits would give type 1
// instead.
TEST(CoolingDeviceDecoders, StatusAndTypeShareOneByte) {
  const struct {
    uint8_t packed;
    const char* status;
    const char* type;
  } cases[] = {
      {0x63, "OK", "Fan"},                // status 3, type 3
      {0x71, "OK", "Passive Cooling"},    // type 11h: bit 4 belongs to the type
      {0x8A, "Non-critical", "Unknown"},  // type 0Ah is not assigned
      {0x00, "Unknown", "Unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.packed);
    // Byte 05h holds a packed value too: the decoders must read 06h.
    auto reader = ReaderWith(Structure(27, 0x0F, 0x1B00).Byte(0x05, 0x67).Byte(0x06, c.packed));
    ASSERT_EQ(reader->CoolingDeviceInformation().size(), 1u);
    EXPECT_EQ(reader->CoolingDeviceInformation()[0].GetStatus(), c.status);
    EXPECT_EQ(reader->CoolingDeviceInformation()[0].GetDeviceType(), c.type);
  }
}

// Bit 7 is the enabled flag and bits 0..6 are the type: 85h and 05h are both type 5, one enabled
// and one not. FFh leaves type 7Fh, which has no name, yet the device still counts as enabled.
TEST(OnBoardDeviceDecoders, EnabledBitAndType) {
  const struct {
    uint8_t packed;
    bool enabled;
    const char* type;
  } cases[] = {
      {0x85, true, "Ethernet"},        {0x05, false, "Ethernet"}, {0x83, true, "Video"},
      {0x8F, true, "NVMe Controller"}, {0xFF, true, "Unknown"},   {0x00, false, "Unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.packed);
    auto reader = ReaderWith(Structure(10, 0x06, 0x0A00).Byte(0x04, c.packed));
    ASSERT_EQ(reader->OnBoardSystemInfo().size(), 1u);
    EXPECT_EQ(reader->OnBoardSystemInfo()[0].Enabled(), c.enabled);
    EXPECT_EQ(reader->OnBoardSystemInfo()[0].GetTypeDescription(), c.type);
  }
}

// The two bytes of a named pair hold different codes, so mixing them up shows: in the first row a
// type read from byte 05h would be 04h, Track Ball, not Touch Pad.
TEST(PointingDeviceDecoders, TypeAndInterface) {
  const struct {
    uint8_t type;
    uint8_t interface;
    const char* typeText;
    const char* interfaceText;
  } cases[] = {
      {0x07, 0x04, "Touch Pad", "PS/2"},
      {0x09, 0xA2, "Optical Sensor", "USB"},  // A2h: last interface of the first table
      {0x03, 0xA3, "Mouse", "I2C"},           // first interface named after it
      {0x04, 0xA4, "Track Ball", "SPI"},      // highest interface named
      {0x05, 0xA5, "Track Point", "Unknown"},
      {0x0A, 0x09, "Unknown", "Unknown"},
      {0x00, 0x00, "Unknown", "Unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto reader =
        ReaderWith(Structure(21, 0x07, 0x1500).Byte(0x04, c.type).Byte(0x05, c.interface));
    ASSERT_EQ(reader->BuiltInPointingDeviceInformation().size(), 1u);
    EXPECT_EQ(reader->BuiltInPointingDeviceInformation()[0].GetType(), c.typeText);
    EXPECT_EQ(reader->BuiltInPointingDeviceInformation()[0].GetInterface(), c.interfaceText);
  }
}

}  // namespace
}  // namespace brask::test
