#pragma once
// WMI's properties as the facts take them: trimmed text, numbers that may come as text, flags
// and sizes. A missing, null or blank property is none.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Wmi.h"

namespace brask::machine::os_windows {

// Windows pads serial numbers and models with spaces. A number is given as its decimal text.
std::optional<std::string> Text(const platform::WmiObject& object, std::u16string_view name);
// 64-bit integers may come as decimal text.
std::optional<int64_t> Number(const platform::WmiObject& object, std::u16string_view name);
std::optional<bool> Flag(const platform::WmiObject& object, std::u16string_view name);
// A size above 0.
std::optional<uint64_t> Bytes(const platform::WmiObject& object, std::u16string_view name);

// The time left until `deadline`, none below 0: what a source's next query may still take.
std::chrono::milliseconds Left(std::chrono::steady_clock::time_point deadline);

}  // namespace brask::machine::os_windows
