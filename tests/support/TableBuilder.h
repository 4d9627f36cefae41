#pragma once
// Builds SMBIOS tables in tests, so a test shows the bytes that matter:
//
//   TableBuilder t;
//   t.Add(Structure(4, 0x28, 0x0400).Byte(0x10, 1).Word(0x1A, 0x0700).Strings({"CPU"}));
//   t.End();
//   TSmbiosReader reader(t.Data(2, 8));
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "smbios/SmbiosTypes.h"

namespace brask::test {

class Structure {
 public:
  // Formatted area of `length` bytes (header included), zero-filled, header set.
  Structure(uint8_t type, uint8_t length, uint16_t handle);

  Structure& Byte(size_t offset, uint8_t value);
  Structure& Word(size_t offset, uint16_t value);
  Structure& Dword(size_t offset, uint32_t value);
  Structure& Qword(size_t offset, uint64_t value);
  Structure& Bytes(size_t offset, std::initializer_list<uint8_t> values);
  Structure& Strings(std::vector<std::string> strings);

  // Formatted area then string set (two zero bytes when there are no strings).
  std::vector<uint8_t> Serialize() const;

 private:
  void Grow(size_t end);
  std::vector<uint8_t> formatted_;
  std::vector<std::string> strings_;
};

class TableBuilder {
 public:
  TableBuilder& Add(const Structure& s);
  TableBuilder& Raw(std::initializer_list<uint8_t> bytes);
  TableBuilder& RawBytes(const std::vector<uint8_t>& bytes);
  TableBuilder& End(uint16_t handle = 0xFEFF);  // type 127, Length 4, no strings

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }
  smbios::TRawSMBIOSData Data(uint8_t major = 3, uint8_t minor = 0) const;

 private:
  std::vector<uint8_t> bytes_;
};

// Entry points as the kernel's smbios_entry_point file holds them (no checksums, no address).
// "_SM_", 1Fh bytes: the table's exact length at 16h, the BCD revision of "_DMI_" at 1Eh.
std::vector<uint8_t> Smbios2EntryPoint(uint8_t major, uint8_t minor, uint8_t bcdRevision,
                                       uint16_t length);
// "_SM3_", 18h bytes: the table's maximum size at 0Ch, the document revision at 09h.
std::vector<uint8_t> Smbios3EntryPoint(uint8_t major, uint8_t minor, uint8_t docRevision,
                                       uint32_t maximum);

}  // namespace brask::test
