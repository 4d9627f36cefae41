/*
 * Reads fields and strings of one structure without leaving the table. Numeric fields go through
 * Has and then Read, while strings are looked up in the set that starts Length bytes in.
 */
#include "smbios/RawStructure.h"

#include <algorithm>

namespace brask::smbios {

std::string ExtractSMBiosString(std::span<const uint8_t> data, int32_t start, int32_t number) {
  if (number <= 0 || start < 0) return {};
  size_t p = static_cast<size_t>(start);
  for (int32_t i = 1; i <= number; ++i) {
    // Reaching the closing zero early means the number is too high: in "A", 0, "B", 0, 0 number 3
    // stops here.
    if (p >= data.size() || data[p] == 0) return {};  // end of the set (or of the table)
    const auto begin = data.begin() + static_cast<std::ptrdiff_t>(p);
    const auto end = std::find(begin, data.end(), uint8_t{0});
    if (i == number) return std::string(begin, end);
    p = static_cast<size_t>(end - data.begin()) + 1;
  }
  return {};
}

TRawStructure::TRawStructure(std::span<const uint8_t> table, size_t position)
    : position_(position) {
  // Otherwise data_ stays empty and the view is null.
  if (position <= table.size() && table.size() - position >= 4) data_ = table.subspan(position);
}

uint16_t TRawStructure::Handle() const {
  if (IsNull()) return 0;
  return static_cast<uint16_t>(data_[2] | (data_[3] << 8));
}

bool TRawStructure::Has(size_t offset, size_t width) const {
  if (IsNull() || width == 0) return false;
  // Length may claim more than the table still holds.
  const size_t limit = std::min<size_t>(Length(), data_.size());
  return offset <= limit && width <= limit - offset;
}

uint64_t TRawStructure::Read(size_t offset, size_t width) const {
  if (!Has(offset, width)) return 0;
  uint64_t value = 0;
  // Goes from the highest byte down: 34 12 gives 12h, then 1234h.
  for (size_t i = width; i-- > 0;) value = (value << 8) | data_[offset + i];
  return value;
}

std::string TRawStructure::StringByNumber(int32_t number) const {
  if (IsNull()) return {};
  return ExtractSMBiosString(data_, Length(), number);
}

}  // namespace brask::smbios
