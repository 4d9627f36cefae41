#pragma once
// TRawStructure: the one bounds-checked view of a structure inside a table.
//
// A field is present only when all of its bytes lie inside the structure's formatted area
// (offset + width <= the Length byte) and inside the table. An absent field reads as 0, so a
// string field that is absent names no string and gives the empty text. A multi-byte field is
// never read in part.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace brask::smbios {

// The string set lookup: `data` is the table from some base on, `start` the offset of the first
// string, `number` the 1-based string number. Number 0, a negative number and a number past the
// end of the set give the empty text. A string cut off by the end of the data is taken up to it.
std::string ExtractSMBiosString(std::span<const uint8_t> data, int32_t start, int32_t number);

class TRawStructure {
 public:
  TRawStructure() = default;
  // `table` is the whole table; `position` the structure's first byte (its header must fit).
  TRawStructure(std::span<const uint8_t> table, size_t position);

  bool IsNull() const { return data_.empty(); }
  explicit operator bool() const { return !IsNull(); }

  // The header, read straight from the table (the index only records structures whose four
  // header bytes are there). A null view gives zeros.
  uint8_t Type() const { return IsNull() ? 0 : data_[0]; }
  uint8_t Length() const { return IsNull() ? 0 : data_[1]; }
  uint16_t Handle() const;

  bool Has(size_t offset, size_t width) const;
  uint8_t Byte(size_t offset) const { return static_cast<uint8_t>(Read(offset, 1)); }
  uint16_t Word(size_t offset) const { return static_cast<uint16_t>(Read(offset, 2)); }
  uint32_t Dword(size_t offset) const { return static_cast<uint32_t>(Read(offset, 4)); }
  uint64_t Qword(size_t offset) const { return Read(offset, 8); }

  // A field of N raw bytes (the UUID); all zero when absent.
  template <size_t N>
  std::array<uint8_t, N> Bytes(size_t offset) const {
    std::array<uint8_t, N> out{};
    if (Has(offset, N))
      for (size_t i = 0; i < N; ++i) out[i] = data_[offset + i];
    return out;
  }

  // The string whose number stands in the BYTE at `fieldOffset`.
  std::string String(size_t fieldOffset) const { return StringByNumber(Byte(fieldOffset)); }
  // The string with the given number from this structure's set.
  std::string StringByNumber(int32_t number) const;

  size_t Position() const { return position_; }

 private:
  uint64_t Read(size_t offset, size_t width) const;

  std::span<const uint8_t> data_;  // from the structure's first byte to the end of the table
  size_t position_ = 0;
};

}  // namespace brask::smbios
