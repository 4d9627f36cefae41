// Every text a decoder can give is code page 1250 text for the window to widen: printable
// ASCII, and the registered sign only as the single byte AEh (never the two UTF-8 bytes).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "OneStructure.h"
#include "smbios/uSmbiosReader.h"

namespace brask::test {
namespace {

// An empty text fails as well, so a decoder has to give a fallback name for a code it does not
// know, not an empty string. Control characters, DEL (7Fh) and bytes above 7Eh other than AEh fail
// too.
bool IsWindowText(const std::string& text) {
  if (text.empty()) return false;
  // The loop variable is unsigned because a plain char may be signed: AEh would then be -82, would
  // not equal 0xAE and would count as below 20h. A registered sign in UTF-8, C2h AEh, is caught at
  // its first byte.
  for (unsigned char ch : text)
    if (ch != 0xAE && (ch < 0x20 || ch > 0x7E)) return false;
  return true;
}

// One row says where to write the code and how to read its text back. The offset has to lie below
// the length: a field past the end reads as zero, so the loop would test a single code 256 times.
// The type has to match the list that `decode` indexes with [0].
struct ByteDecoder {
  const char* name;
  uint8_t type;
  uint8_t length;
  size_t offset;
  std::function<std::string(const smbios::TSmbiosReader&)> decode;
};

TEST(DecoderTexts, EveryCodeGivesWindowText) {
  const ByteDecoder decoders[] = {
      {"ProcessorTypeStr", 4, 0x2A, 0x05,
       [](const smbios::TSmbiosReader& r) { return r.ProcessorInfo()[0].ProcessorTypeStr(); }},
      {"ProcessorFamilyStr", 4, 0x2A, 0x06,
       [](const smbios::TSmbiosReader& r) { return r.ProcessorInfo()[0].ProcessorFamilyStr(); }},
      {"ProcessorUpgradeStr", 4, 0x2A, 0x19,
       [](const smbios::TSmbiosReader& r) { return r.ProcessorInfo()[0].ProcessorUpgradeStr(); }},
      {"AssociativityStr", 7, 0x13, 0x12,
       [](const smbios::TSmbiosReader& r) { return r.CacheInfo()[0].AssociativityStr(); }},
      {"GetFormFactor", 17, 0x28, 0x0E,
       [](const smbios::TSmbiosReader& r) { return r.MemoryDeviceInfo()[0].GetFormFactor(); }},
      {"GetMemoryTypeStr", 17, 0x28, 0x12,
       [](const smbios::TSmbiosReader& r) { return r.MemoryDeviceInfo()[0].GetMemoryTypeStr(); }},
      {"GetLocationStr", 16, 0x17, 0x04,
       [](const smbios::TSmbiosReader& r) {
         return r.PhysicalMemoryArrayInfo()[0].GetLocationStr();
       }},
      {"GetUseStr", 16, 0x17, 0x05,
       [](const smbios::TSmbiosReader& r) { return r.PhysicalMemoryArrayInfo()[0].GetUseStr(); }},
      {"GetErrorCorrectionStr", 16, 0x17, 0x06,
       [](const smbios::TSmbiosReader& r) {
         return r.PhysicalMemoryArrayInfo()[0].GetErrorCorrectionStr();
       }},
      {"BoardTypeStr", 2, 0x0F, 0x0D,
       [](const smbios::TSmbiosReader& r) { return r.BaseBoardInfo()[0].BoardTypeStr(); }},
      {"TypeStr", 3, 0x0D, 0x05,
       [](const smbios::TSmbiosReader& r) { return r.EnclosureInfo()[0].TypeStr(); }},
      {"BootUpStateStr", 3, 0x0D, 0x09,
       [](const smbios::TSmbiosReader& r) { return r.EnclosureInfo()[0].BootUpStateStr(); }},
      {"PowerSupplyStateStr", 3, 0x0D, 0x0A,
       [](const smbios::TSmbiosReader& r) { return r.EnclosureInfo()[0].PowerSupplyStateStr(); }},
      {"GetSlotType", 9, 0x11, 0x05,
       [](const smbios::TSmbiosReader& r) { return r.SystemSlotInfo()[0].GetSlotType(); }},
      {"GetSlotDataBusWidth", 9, 0x11, 0x06,
       [](const smbios::TSmbiosReader& r) { return r.SystemSlotInfo()[0].GetSlotDataBusWidth(); }},
      {"GetCurrentUsage", 9, 0x11, 0x07,
       [](const smbios::TSmbiosReader& r) { return r.SystemSlotInfo()[0].GetCurrentUsage(); }},
      {"GetSlotLength", 9, 0x11, 0x08,
       [](const smbios::TSmbiosReader& r) { return r.SystemSlotInfo()[0].GetSlotLength(); }},
      {"GetConnectorType", 8, 0x09, 0x05,
       [](const smbios::TSmbiosReader& r) {
         const smbios::TPortConnectorInformation& p = r.PortConnectorInfo()[0];
         // GetConnectorType takes the code as an argument, so byte 05h, the one the loop varies,
         // is fetched from the raw structure and passed in.
         return p.GetConnectorType(p.RAWPortConnectorInformation.Byte(0x05));
       }},
      {"PortTypeStr", 8, 0x09, 0x08,
       [](const smbios::TSmbiosReader& r) { return r.PortConnectorInfo()[0].PortTypeStr(); }},
      {"GetDeviceChemistry", 22, 0x1A, 0x09,
       [](const smbios::TSmbiosReader& r) {
         return r.BatteryInformation()[0].GetDeviceChemistry();
       }},
      {"GetErrorDetectingMethodDescr", 5, 0x0F, 0x04,
       [](const smbios::TSmbiosReader& r) {
         return r.MemoryControllerInfo()[0].GetErrorDetectingMethodDescr();
       }},
      {"GetSupportedInterleaveDescr", 5, 0x0F, 0x06,
       [](const smbios::TSmbiosReader& r) {
         return r.MemoryControllerInfo()[0].GetSupportedInterleaveDescr();
       }},
      {"GetCurrentInterleaveDescr", 5, 0x0F, 0x07,
       [](const smbios::TSmbiosReader& r) {
         return r.MemoryControllerInfo()[0].GetCurrentInterleaveDescr();
       }},
      {"GetTypeDescription", 10, 0x06, 0x04,
       [](const smbios::TSmbiosReader& r) {
         return r.OnBoardSystemInfo()[0].GetTypeDescription();
       }},
      {"GetType", 21, 0x07, 0x04,
       [](const smbios::TSmbiosReader& r) {
         return r.BuiltInPointingDeviceInformation()[0].GetType();
       }},
      {"GetInterface", 21, 0x07, 0x05,
       [](const smbios::TSmbiosReader& r) {
         return r.BuiltInPointingDeviceInformation()[0].GetInterface();
       }},
      {"VoltageProbe GetLocation/GetStatus", 26, 0x16, 0x05,
       [](const smbios::TSmbiosReader& r) {
         const smbios::TVoltageProbeInformation& p = r.VoltageProbeInformation()[0];
         // Status and location share byte 05h, three bits and five, so the 256 codes cover each
         // pairing of the two. The separator is printable ASCII and passes the check itself.
         return p.GetLocation() + "|" + p.GetStatus();
       }},
      {"TemperatureProbe GetLocation/GetStatus", 28, 0x16, 0x05,
       [](const smbios::TSmbiosReader& r) {
         const smbios::TTemperatureProbeInformation& p = r.TemperatureProbeInformation()[0];
         return p.GetLocation() + "|" + p.GetStatus();
       }},
      {"ElectricalCurrentProbe GetLocation/GetStatus", 29, 0x16, 0x05,
       [](const smbios::TSmbiosReader& r) {
         const smbios::TElectricalCurrentProbeInformation& p =
             r.ElectricalCurrentProbeInformation()[0];
         return p.GetLocation() + "|" + p.GetStatus();
       }},
      {"CoolingDevice GetDeviceType/GetStatus", 27, 0x0F, 0x06,
       [](const smbios::TSmbiosReader& r) {
         const smbios::TCoolingDeviceInformation& c = r.CoolingDeviceInformation()[0];
         // Joined in the same way as the probes, but the packed byte of a cooling device lies at
         // 06h, as this row's offset says.
         return c.GetDeviceType() + "|" + c.GetStatus();
       }},
  };
  for (const ByteDecoder& d : decoders) {
    SCOPED_TRACE(d.name);
    // The counter is an int because a uint8_t would wrap from FFh to 0 and the loop would never
    // end.
    for (int code = 0; code <= 0xFF; ++code) {
      auto reader = ReaderWith(
          Structure(d.type, d.length, 0x0100).Byte(d.offset, static_cast<uint8_t>(code)));
      const std::string text = d.decode(*reader);
      // EXPECT lets the loop go on after a failure, so one run lists the bad codes of each
      // decoder.
      EXPECT_TRUE(IsWindowText(text)) << "code " << code << " gave \"" << text << '"';
    }
  }
}

TEST(DecoderTexts, EveryProcessorFamily2WordGivesWindowText) {
  for (uint32_t word = 0; word <= 0xFFFF; word += 1) {
    // Words 0000h..0300h and FF00h..FFFFh are tested one by one. Between them only the multiples
    // of 97 are, from 776 (0308h) on: 665 words, so 1690 readers are built instead of 65536.
    if (word > 0x0300 && word < 0xFF00 && word % 97 != 0) continue;  // sample the wide middle
    // The word fills bytes 28h and 29h, so the length must be at least 2Ah for it to belong to the
    // structure.
    auto reader = ReaderWith(Structure(4, 0x2A, 0x0400).Word(0x28, static_cast<uint16_t>(word)));
    const std::string text = reader->ProcessorInfo()[0].ProcessorFamilyStr();
    // ASSERT stops at the first bad word, so a fault shared by a whole range of words gives one
    // message, not hundreds.
    ASSERT_TRUE(IsWindowText(text)) << "word " << word << " gave \"" << text << '"';
  }
}

}  // namespace
}  // namespace brask::test
