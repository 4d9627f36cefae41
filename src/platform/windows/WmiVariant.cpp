#include "platform/windows/WmiVariant.h"

#include <oleauto.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/Error.h"
#include "base/Utf.h"

namespace brask::platform::os_windows {

namespace {

base::Error Unsupported(std::string_view property, VARTYPE vt) {
  return base::Error("The WMI property " + std::string(property) + " has a value of variant type " +
                     std::to_string(vt) + ", which this program cannot read");
}

// A negative number in the signed carrier of an unsigned type is the unsigned value of the
// type's width. Other values stay as they are, even one too wide for its type.
int64_t ByCimType(int64_t v, CIMTYPE cimType) {
  if (v >= 0) return v;
  switch (cimType & ~CIM_FLAG_ARRAY) {
    case CIM_UINT8:
      return static_cast<uint8_t>(v);
    case CIM_UINT16:
      return static_cast<uint16_t>(v);
    case CIM_UINT32:
      return static_cast<uint32_t>(v);
    default:
      return v;
  }
}

// One scalar integer of the given variant type at `p`; nullopt when the type is no integer.
std::optional<int64_t> ReadInteger(VARTYPE vt, const void* p) {
  switch (vt) {
    case VT_I1:
      return *static_cast<const int8_t*>(p);
    case VT_UI1:
      return *static_cast<const uint8_t*>(p);
    case VT_I2:
      return *static_cast<const int16_t*>(p);
    case VT_UI2:
      return *static_cast<const uint16_t*>(p);
    case VT_I4:
    case VT_INT:
      return *static_cast<const int32_t*>(p);
    case VT_UI4:
    case VT_UINT:
      return *static_cast<const uint32_t*>(p);
    case VT_I8:
      return *static_cast<const int64_t*>(p);
    case VT_UI8: {
      const uint64_t u = *static_cast<const uint64_t*>(p);
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
      return static_cast<int64_t>(u);
    }
    case VT_BOOL:  // VARIANT_TRUE is -1, as the automation conversion to integer gives it
      return *static_cast<const VARIANT_BOOL*>(p);
    default:
      return std::nullopt;
  }
}

std::u16string FromBstr(BSTR text) {
  if (text == nullptr) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text));
}

// 64-bit CIM integers travel as decimal text; anything else in a BSTR is text.
WmiValue FromText(BSTR bstr, CIMTYPE cimType) {
  std::u16string text = FromBstr(bstr);
  const CIMTYPE base = cimType & ~CIM_FLAG_ARRAY;
  if (base != CIM_SINT64 && base != CIM_UINT64) return text;
  const std::string digits = base::Utf16ToUtf8(text);
  try {
    size_t used = 0;
    const long long v = std::stoll(digits, &used, 10);
    if (used == digits.size()) return static_cast<int64_t>(v);
  } catch (const std::exception&) {
  }
  return text;  // out of range (a uint64 above 2^63 - 1): left as WMI gave it
}

// Locks a one-dimensional SAFEARRAY's data for as long as the object lives.
class ArrayData {
 public:
  explicit ArrayData(SAFEARRAY* array) : array_(array) {
    if (FAILED(::SafeArrayAccessData(array_, &data_))) data_ = nullptr;
  }
  ~ArrayData() {
    if (data_) ::SafeArrayUnaccessData(array_);
  }
  ArrayData(const ArrayData&) = delete;
  ArrayData& operator=(const ArrayData&) = delete;
  const void* data() const { return data_; }

 private:
  SAFEARRAY* array_;
  void* data_ = nullptr;
};

WmiValue FromArray(const VARIANT& value, CIMTYPE cimType, std::string_view property) {
  const VARTYPE element = value.vt & VT_TYPEMASK;
  SAFEARRAY* array = value.parray;
  if (array == nullptr) return WmiNull{};
  const auto bad = [&](const std::string& why) {
    return base::Error("The WMI property " + std::string(property) + " holds " + why);
  };
  if (::SafeArrayGetDim(array) != 1) throw bad("an array of more than one dimension");
  LONG lower = 0, upper = -1;
  if (FAILED(::SafeArrayGetLBound(array, 1, &lower)) ||
      FAILED(::SafeArrayGetUBound(array, 1, &upper)))
    throw bad("an array whose bounds cannot be read");
  const size_t count = upper < lower ? 0 : static_cast<size_t>(int64_t{upper} - lower + 1);

  ArrayData data(array);
  if (count > 0 && data.data() == nullptr) throw bad("an array whose data cannot be read");
  const auto* bytes = static_cast<const uint8_t*>(data.data());
  const size_t stride = ::SafeArrayGetElemsize(array);

  if (element == VT_UI1 && stride == 1) return std::vector<uint8_t>(bytes, bytes + count);

  std::vector<int64_t> values;
  values.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const void* p = bytes + i * stride;
    std::optional<int64_t> v;
    if (element == VT_VARIANT) {
      const auto* item = static_cast<const VARIANT*>(p);
      v = ReadInteger(item->vt, &item->llVal);
    } else {
      v = ReadInteger(element, p);
    }
    if (!v) throw bad("an array element that is no integer (element " + std::to_string(i) + ")");
    values.push_back(ByCimType(*v, cimType));
  }
  return values;
}

}  // namespace

WmiValue WmiValueFromVariant(const VARIANT& value, CIMTYPE cimType, std::string_view property) {
  if (value.vt & VT_BYREF) throw Unsupported(property, value.vt);
  if (value.vt & VT_ARRAY) return FromArray(value, cimType, property);
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return WmiNull{};
    case VT_BSTR:
      return FromText(value.bstrVal, cimType);
    default:
      if (const auto v = ReadInteger(value.vt, &value.llVal)) return ByCimType(*v, cimType);
      throw Unsupported(property, value.vt);
  }
}

}  // namespace brask::platform::os_windows
