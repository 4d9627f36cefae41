/*
 * Assembles SMBIOS tables byte by byte. A structure is a block of formatted bytes plus its
 * strings; the numeric setters all come down to Byte(), which grows the block as needed, and
 * return the structure for chaining. Adding one serializes it on the spot, so later changes to it
 * do not reach the table. The entry points are built apart from the table, with their checksum
 * bytes left at zero.
 */
#include "support/TableBuilder.h"

#include <algorithm>

namespace brask::test {

Structure::Structure(uint8_t type, uint8_t length, uint16_t handle) : formatted_(length, 0) {
  // Room for the header even when the given length is below 4, so a test can declare a length that
  // is too short.
  Grow(4);
  formatted_[0] = type;
  formatted_[1] = length;
  formatted_[2] = static_cast<uint8_t>(handle);
  formatted_[3] = static_cast<uint8_t>(handle >> 8);
}

void Structure::Grow(size_t end) {
  if (formatted_.size() < end) formatted_.resize(end, 0);  // the Length byte stays as given
}

// Writing past the end grows the block with zeros: a structure of length 4 given a byte at 10h
// serializes 17 formatted bytes, while its header still says 4.
Structure& Structure::Byte(size_t offset, uint8_t value) {
  Grow(offset + 1);
  formatted_[offset] = value;
  return *this;
}

Structure& Structure::Word(size_t offset, uint16_t value) {
  return Byte(offset, static_cast<uint8_t>(value))
      .Byte(offset + 1, static_cast<uint8_t>(value >> 8));
}

// Low half first: 12345678h at offset 8 is stored as 78 56 34 12.
Structure& Structure::Dword(size_t offset, uint32_t value) {
  return Word(offset, static_cast<uint16_t>(value))
      .Word(offset + 2, static_cast<uint16_t>(value >> 16));
}

Structure& Structure::Qword(size_t offset, uint64_t value) {
  return Dword(offset, static_cast<uint32_t>(value))
      .Dword(offset + 4, static_cast<uint32_t>(value >> 32));
}

Structure& Structure::Bytes(size_t offset, std::initializer_list<uint8_t> values) {
  for (uint8_t v : values) Byte(offset++, v);
  return *this;
}

Structure& Structure::Strings(std::vector<std::string> strings) {
  strings_ = std::move(strings);
  return *this;
}

std::vector<uint8_t> Structure::Serialize() const {
  std::vector<uint8_t> out = formatted_;
  // Without strings the set is still closed by two zeros. With {"CPU"} it is 43 50 55 00 00. An
  // empty string in the list adds a lone zero, which a reader takes for the end of the set.
  if (strings_.empty()) {
    out.push_back(0);
    out.push_back(0);
    return out;
  }
  for (const auto& s : strings_) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }
  out.push_back(0);
  return out;
}

TableBuilder& TableBuilder::Add(const Structure& s) {
  const auto bytes = s.Serialize();
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

// Appended as given, with no header or terminator, for bytes that Structure would not produce.
TableBuilder& TableBuilder::Raw(std::initializer_list<uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

TableBuilder& TableBuilder::RawBytes(const std::vector<uint8_t>& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

// Six bytes: the 4-byte header and the two zeros.
TableBuilder& TableBuilder::End(uint16_t handle) {
  return Add(Structure(127, 4, handle));
}

smbios::TRawSMBIOSData TableBuilder::Data(uint8_t major, uint8_t minor) const {
  smbios::TRawSMBIOSData data;
  data.SMBIOSMajorVersion = major;
  data.SMBIOSMinorVersion = minor;
  // Length matches the bytes here; a test that wants them to differ changes it afterwards.
  data.Length = static_cast<uint32_t>(bytes_.size());
  data.SMBIOSTableData = bytes_;
  return data;
}

std::vector<uint8_t> Smbios2EntryPoint(uint8_t major, uint8_t minor, uint8_t bcdRevision,
                                       uint16_t length) {
  // 1Fh bytes, so the revision at 1Eh is the last one.
  std::vector<uint8_t> ep(0x1F, 0);
  std::copy_n("_SM_", 4, ep.begin());
  ep[0x05] = 0x1F, ep[0x06] = major, ep[0x07] = minor;
  std::copy_n("_DMI_", 5, ep.begin() + 0x10);
  ep[0x16] = static_cast<uint8_t>(length), ep[0x17] = static_cast<uint8_t>(length >> 8);
  ep[0x1E] = bcdRevision;
  return ep;
}

std::vector<uint8_t> Smbios3EntryPoint(uint8_t major, uint8_t minor, uint8_t docRevision,
                                       uint32_t maximum) {
  std::vector<uint8_t> ep(0x18, 0);
  std::copy_n("_SM3_", 5, ep.begin());
  ep[0x06] = 0x18, ep[0x07] = major, ep[0x08] = minor, ep[0x09] = docRevision;
  // Four bytes, lowest first, where the older form above has room for two.
  for (int i = 0; i < 4; ++i) ep[0x0C + i] = static_cast<uint8_t>(maximum >> (8 * i));
  return ep;
}

}  // namespace brask::test
