#pragma once
// Value types of the cache decoders: SRAM types and their one-byte set, error correction and
// system cache types with their wide text tables (the report prints these).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace brask::smbios {

enum TCacheSRAMType : uint8_t {
  SROther = 0,
  SRUnknown = 1,
  SRNon_Burst = 2,
  SRBurst = 3,
  SRPipelineBurst = 4,
  SRSynchronous = 5,
  SRAsynchronous = 6,
};

// Member names as the report prints them, indexed by ordinal.
inline constexpr std::array<std::string_view, 7> CacheSRAMTypeNames = {
    "SROther",         "SRUnknown",     "SRNon_Burst",    "SRBurst",
    "SRPipelineBurst", "SRSynchronous", "SRAsynchronous",
};
static_assert(CacheSRAMTypeNames.size() == SRAsynchronous + 1);

// A set of TCacheSRAMType held in one byte: bit n stands for the member with ordinal n.
class TCacheSRAMTypes {
 public:
  constexpr TCacheSRAMTypes() = default;
  constexpr TCacheSRAMTypes(std::initializer_list<TCacheSRAMType> members) {
    for (TCacheSRAMType m : members) Include(m);
  }

  constexpr void Include(TCacheSRAMType member) { bits_ |= static_cast<uint8_t>(1u << member); }
  constexpr bool Contains(TCacheSRAMType member) const { return (bits_ >> member) & 1u; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr uint8_t Bits() const { return bits_; }
  friend constexpr bool operator==(TCacheSRAMTypes, TCacheSRAMTypes) = default;

 private:
  uint8_t bits_ = 0;
};
static_assert(sizeof(TCacheSRAMTypes) == 1);

enum TErrorCorrectionType : uint8_t {
  ECFiller = 0,
  ECOther = 1,
  ECUnknown = 2,
  ECNone = 3,
  ECParity = 4,
  ECSingle_bitECC = 5,
  ECMulti_bitECC = 6,
};

inline constexpr std::array<std::u16string_view, 7> ErrorCorrectionTypeStr = {
    u"Filler", u"Other", u"Unknown", u"None", u"Parity", u"Single bit ECC", u"Multi bit ECC",
};
static_assert(ErrorCorrectionTypeStr.size() == ECMulti_bitECC + 1);

enum TSystemCacheType : uint8_t {
  SCFiller = 0,
  SCOther = 1,
  SCUnknown = 2,
  SCInstruction = 3,
  SCData = 4,
  SCUnified = 5,
};

inline constexpr std::array<std::u16string_view, 6> SystemCacheTypeStr = {
    u"Filler", u"Other", u"Unknown", u"Instruction", u"Data", u"Unified",
};
static_assert(SystemCacheTypeStr.size() == SCUnified + 1);

}  // namespace brask::smbios
