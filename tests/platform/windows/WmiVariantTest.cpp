// WMI's variants as the stand-in's values: signed carriers of unsigned CIM types, 64-bit
// integers as text, byte arrays, and the types the program cannot read.
#include <gtest/gtest.h>
#include <windows.h>

#include <oleauto.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/Error.h"
#include "platform/windows/WmiVariant.h"

namespace brask::platform::os_windows {
namespace {

// Owns one VARIANT for the length of a test. VariantClear frees the BSTR or SAFEARRAY according to
// `vt`, so whoever fills it must set `vt` to match the member written. Copying is deleted because
// two owners would free the same payload twice.
class Variant {
 public:
  // Sets VT_EMPTY first: clearing a variant with a random `vt` could free a pointer that was never
  // set.
  Variant() { ::VariantInit(&v_); }
  ~Variant() { ::VariantClear(&v_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT& operator*() { return v_; }
  VARIANT* operator->() { return &v_; }

 private:
  VARIANT v_;
};

// A one-dimensional SAFEARRAY of `vt` with `lower` as its first index, filled by `fill`.
SAFEARRAY* MakeArray(VARTYPE vt, LONG lower, ULONG count,
                     const std::function<void(void* data)>& fill) {
  // The element count comes first and the lower bound second: {4, 1} means indices 1 to 4.
  SAFEARRAYBOUND bound{count, lower};
  SAFEARRAY* array = ::SafeArrayCreate(vt, 1, &bound);
  // Points at the first element whatever the lower bound is, so `fill` counts from 0. The access
  // also locks the array; without the matching unaccess it could not be destroyed, and clearing
  // the variant that holds it would fail.
  void* data = nullptr;
  ::SafeArrayAccessData(array, &data);
  fill(data);
  ::SafeArrayUnaccessData(array);
  // The caller owns the array. The tests hand it over by storing it in a variant's `parray`, which
  // frees it when cleared.
  return array;
}

// One variant, the CIM type declared for it and the value it must become. The variant is made by a
// function, not stored, so a BSTR is allocated only when its test runs and is freed by that test's
// own Variant.
struct ScalarCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(VARIANT&)> make;
  CIMTYPE cimType;
  WmiValue expected;
};

class ScalarValue : public testing::TestWithParam<ScalarCase> {};

TEST_P(ScalarValue, ComesOutAsTheCimTypeMeansIt) {
  const auto& c = GetParam();
  Variant v;
  c.make(*v);
  EXPECT_EQ(WmiValueFromVariant(*v, c.cimType, "P"), c.expected);
}

// Several cases differ only in the CIM type or in the sign, because the variant's type alone does
// not settle the value.
INSTANTIATE_TEST_SUITE_P(
    Variants, ScalarValue,
    testing::Values(ScalarCase{"Null", [](VARIANT& v) { v.vt = VT_NULL; }, CIM_STRING, WmiNull{}},
                    ScalarCase{"Empty", [](VARIANT& v) { v.vt = VT_EMPTY; }, CIM_UINT32, WmiNull{}},
                    // A 4 GB card's AdapterRAM: uint32 4293918720 in a VT_I4 of -1048576.
                    ScalarCase{"Uint32InSignedCarrier",
                               [](VARIANT& v) {
                                 v.vt = VT_I4;
                                 // Read as unsigned, this is 4294967296 - 1048576 = 4293918720.
                                 v.lVal = -1048576;
                               },
                               CIM_UINT32, int64_t{4293918720}},
                    ScalarCase{"Sint32StaysNegative",
                               [](VARIANT& v) {
                                 v.vt = VT_I4;
                                 // Same carrier as the case before, but a signed CIM type: treated
                                 // as unsigned it would become 4294967291.
                                 v.lVal = -5;
                               },
                               CIM_SINT32, int64_t{-5}},
                    ScalarCase{"Uint16InI4",
                               [](VARIANT& v) {
                                 v.vt = VT_I4;
                                 // The largest uint16 is positive in its wider carrier; narrowed
                                 // to a signed 16-bit integer it would turn into -1.
                                 v.lVal = 65535;
                               },
                               CIM_UINT16, int64_t{65535}},
                    ScalarCase{"Uint8",
                               [](VARIANT& v) {
                                 v.vt = VT_UI1;
                                 // Above 127, so reading the byte as signed would give -56.
                                 v.bVal = 200;
                               },
                               CIM_UINT8, int64_t{200}},
                    ScalarCase{"Sint8InI2",
                               [](VARIANT& v) {
                                 v.vt = VT_I2;
                                 // Here the carrier is wider than the type. Masking to eight bits
                                 // would give 253 and lose the sign.
                                 v.iVal = -3;
                               },
                               CIM_SINT8, int64_t{-3}},
                    ScalarCase{"BooleanTrue",
                               [](VARIANT& v) {
                                 v.vt = VT_BOOL;
                                 // VARIANT_TRUE is -1 and is passed on as such, not turned into 1.
                                 // Code that uses the value should compare it with 0.
                                 v.boolVal = VARIANT_TRUE;
                               },
                               CIM_BOOLEAN, int64_t{-1}},
                    ScalarCase{"Uint64AsText",
                               [](VARIANT& v) {
                                 v.vt = VT_BSTR;
                                 // This is 2 to the power of 33, so a conversion through 32 bits
                                 // would yield 0.
                                 v.bstrVal = ::SysAllocString(L"8589934592");
                               },
                               CIM_UINT64, int64_t{8589934592}},
                    // Beyond int64: left as the text WMI gave.
                    ScalarCase{"Uint64AboveInt64AsText",
                               [](VARIANT& v) {
                                 v.vt = VT_BSTR;
                                 v.bstrVal = ::SysAllocString(L"18446744073709551615");
                               },
                               CIM_UINT64, std::u16string(u"18446744073709551615")},
                    ScalarCase{"NumberLikeString",
                               [](VARIANT& v) {
                                 v.vt = VT_BSTR;
                                 // The declared type decides, not the look of the text: as a
                                 // number this would lose its leading zeros and become 42.
                                 v.bstrVal = ::SysAllocString(L"0042");
                               },
                               CIM_STRING, std::u16string(u"0042")},
                    ScalarCase{"PolishText",
                               [](VARIANT& v) {
                                 v.vt = VT_BSTR;
                                 v.bstrVal = ::SysAllocString(L"Karta \u0142\u0105cz");
                               },
                               CIM_STRING, std::u16string(u"Karta łącz")},
                    ScalarCase{"NullBstr",
                               [](VARIANT& v) {
                                 v.vt = VT_BSTR;
                                 // A null BSTR counts as an empty string by COM convention, so the
                                 // result is empty text and not WmiNull, unlike VT_NULL above.
                                 v.bstrVal = nullptr;
                               },
                               CIM_STRING, std::u16string()}),
    [](const auto& info) { return info.param.name; });

// With a lower bound of 1 the valid indices are 1 to 4, so a loop over 0 to 3 would fail at the
// start and miss the last byte. The data has a zero in front and 0xFF at the end to show that
// neither termination nor sign plays a part.
TEST(ArrayValue, BytesComeOutAsBytesWhateverTheLowerBound) {
  for (LONG lower : {0L, 1L}) {
    Variant v;
    v->vt = VT_ARRAY | VT_UI1;
    v->parray = MakeArray(VT_UI1, lower, 4, [](void* d) {
      const uint8_t bytes[] = {0x00, 0x41, 0x7F, 0xFF};
      std::memcpy(d, bytes, 4);
    });
    EXPECT_EQ(WmiValueFromVariant(*v, CIM_UINT8 | CIM_FLAG_ARRAY, "SMBiosData"),
              WmiValue(std::vector<uint8_t>{0x00, 0x41, 0x7F, 0xFF}))
        << "lower bound " << lower;
  }
}

// An array with no elements is still a value: it must give an empty byte vector, distinct from
// WmiNull.
TEST(ArrayValue, EmptyArrayIsNoBytes) {
  Variant v;
  v->vt = VT_ARRAY | VT_UI1;
  v->parray = MakeArray(VT_UI1, 0, 0, [](void*) {});
  EXPECT_EQ(WmiValueFromVariant(*v, CIM_UINT8 | CIM_FLAG_ARRAY, "SMBiosData"),
            WmiValue(std::vector<uint8_t>{}));
}

TEST(ArrayValue, WiderIntegersKeepTheirValueAndTheirUnsignedness) {
  Variant v;
  v->vt = VT_ARRAY | VT_I4;
  v->parray = MakeArray(VT_I4, 0, 3, [](void* d) {
    // The last element has all 32 bits set; under CIM_UINT32 it is 4294967296 - 1 = 4294967295.
    // Elements of this width come out as int64_t, not as bytes.
    const int32_t values[] = {1, 300, -1};
    std::memcpy(d, values, sizeof values);
  });
  EXPECT_EQ(WmiValueFromVariant(*v, CIM_UINT32 | CIM_FLAG_ARRAY, "P"),
            WmiValue(std::vector<int64_t>{1, 300, 4294967295}));
}

// An element too wide for a byte keeps its value: the reader shows it as such.
TEST(ArrayValue, VariantElementsAreReadOneByOne) {
  Variant v;
  v->vt = VT_ARRAY | VT_VARIANT;
  v->parray = MakeArray(VT_VARIANT, 0, 2, [](void* d) {
    // Each element carries its own `vt`, so their carriers may differ within one array. The array
    // clears its elements when it is destroyed.
    auto* items = static_cast<VARIANT*>(d);
    items[0].vt = VT_UI1;
    items[0].bVal = 7;
    items[1].vt = VT_I2;
    // 513 is 0x0201 and would be cut to 1 in a byte. One such element makes the whole result a
    // vector of int64_t, so the 7 is widened too.
    items[1].iVal = 513;
  });
  EXPECT_EQ(WmiValueFromVariant(*v, CIM_UINT8 | CIM_FLAG_ARRAY, "P"),
            WmiValue(std::vector<int64_t>{7, 513}));
}

// What the program cannot read is an error that names the property, never a guess.
TEST(UnreadableValue, IsAnErrorNamingTheProperty) {
  // Three separate reasons for refusal: a floating-point scalar, an array of strings, and an array
  // with more than one dimension.
  const std::function<void(VARIANT&)> makers[] = {
      [](VARIANT& v) {
        v.vt = VT_R8;
        v.dblVal = 1.5;
      },
      [](VARIANT& v) {
        v.vt = VT_ARRAY | VT_BSTR;
        // The string is written straight into the array's storage, so the array owns it and frees
        // it on destruction; freeing it here as well would be a double free.
        v.parray = MakeArray(VT_BSTR, 0, 1,
                             [](void* d) { static_cast<BSTR*>(d)[0] = ::SysAllocString(L"x"); });
      },
      [](VARIANT& v) {
        v.vt = VT_ARRAY | VT_UI1;
        // Two by two bytes: the element type is one that is readable elsewhere, so only the number
        // of dimensions can cause the refusal.
        SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
        v.parray = ::SafeArrayCreate(VT_UI1, 2, bounds);
      },
  };
  for (const auto& make : makers) {
    // Declared outside the try block so that `vt` can still be printed and the payload is released
    // whether or not the conversion throws.
    Variant v;
    make(*v);
    try {
      // CIM_EMPTY names no real type, so the refusal has to rest on the variant itself.
      WmiValueFromVariant(*v, CIM_EMPTY, "Odd");
      ADD_FAILURE() << "variant type " << v->vt << " was accepted";
    } catch (const base::Error& e) {
      EXPECT_NE(std::string(e.what()).find("Odd"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace brask::platform::os_windows
