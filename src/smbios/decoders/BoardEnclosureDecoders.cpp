// Decoders of the base board (type 2) and the system enclosure (type 3).
#include "smbios/BitHelpers.h"
#include "smbios/CodeTexts.h"
#include "smbios/StructuresSystem.h"
#include "smbios/decoders/CodeTable.h"

namespace brask::smbios {
namespace {

using decoders::CodeText;
using decoders::IsSortedTable;
using decoders::LookupText;

// Unlike most tables here, 01h is "Unknown" and 02h "Other".
constexpr CodeText kBoardTypes[] = {
    {0x00, "Unknown"},
    {0x01, "Unknown"},
    {0x02, "Other"},
    {0x03, "Server Blade"},
    {0x04, "Connectivity Switch"},
    {0x05, "System Management Module"},
    {0x06, "Processor Module"},
    {0x07, "I/O Module"},
    {0x08, "Memory Module"},
    {0x09, "Daughter board"},
    {0x0A, "Motherboard (includes processor, memory, and I/O)"},
    {0x0B, "Processor/Memory Module"},
    {0x0C, "Processor/IO Module"},
    {0x0D, "Interconnect Board"},
};
// Checked at compile time: a row added out of code order stops the build instead of upsetting
// lookups at run time.
static_assert(IsSortedTable(kBoardTypes));

// Keyed by the type code with the lock bit already removed, so no row goes above 7Fh; TypeStr()
// has to clear that bit before it looks here.
constexpr CodeText kChassisTypes[] = {
    {0x00, "Unknown"},
    {0x01, "Other"},
    {0x02, "Unknown"},
    {0x03, "Desktop"},
    {0x04, "Low Profile Desktop"},
    {0x05, "Pizza Box"},
    {0x06, "Mini Tower"},
    {0x07, "Tower"},
    {0x08, "Portable"},
    {0x09, "LapTop"},
    {0x0A, "Notebook"},
    {0x0B, "Hand Held"},
    {0x0C, "Docking Station"},
    {0x0D, "All in One"},
    {0x0E, "Sub Notebook"},
    {0x0F, "Space-saving"},
    {0x10, "Lunc Box"},
    {0x11, "Main Server Chassis"},
    {0x12, "Expansion Chassis"},
    {0x13, "SubChassis"},
    {0x14, "Bus Expansion Chassis"},
    {0x15, "Peripheral Chassis"},
    {0x16, "RAID Chassis"},
    {0x17, "Rack Mount Chassis"},
    {0x18, "Sealed-case PC"},
    {0x19, "Multi-system chassis"},
    {0x1A, "Compact PCI"},
    {0x1B, "Advanced TCA"},
    {0x1C, "Blade"},
    {0x1D, "Blade Enclosure"},
    {0x1E, "Tablet"},
    {0x1F, "Convertible"},
    {0x20, "Detachable"},
    {0x21, "IoT Gateway"},
    {0x22, "Embedded PC"},
    {0x23, "Mini PC"},
    {0x24, "Stick PC"},
};
static_assert(IsSortedTable(kChassisTypes));

// Shared by Boot-up State and Power Supply State.
constexpr CodeText kEnclosureStates[] = {
    {0x00, "Unknown"}, {0x01, "Other"},    {0x02, "Unknown"},         {0x03, "Safe"},
    {0x04, "Warning"}, {0x05, "Critical"}, {0x06, "Non-recoverable"},
};
static_assert(IsSortedTable(kEnclosureStates));

// A bit position, as the bit helpers take, not a mask; the mask would be 80h.
constexpr int kChassisLockBit = 7;

}  // namespace

// Takes a bare code and stands outside the unnamed namespace, so it can be used without a
// structure at hand. "Unknown" is the text of codes 00h and 01h and also the fallback for codes
// with no row, such as 0Eh, so callers cannot tell these apart.
std::string BoardTypeText(uint32_t code) {
  return LookupText(kBoardTypes, code, "Unknown");
}

// Codes from 07h up have no row and get the fallback, the same text as 00h and 02h.
std::string EnclosureStateText(uint32_t code) {
  return LookupText(kEnclosureStates, code, "Unknown");
}

// The board type is a one-byte code at 0Dh, after the string numbers, the feature flags and the
// chassis handle.
std::string TBaseBoardInformation::BoardTypeStr() const {
  return BoardTypeText(RAWBaseBoardInformation.Byte(0x0D));
}

std::string TEnclosureInformation::TypeStr() const {
  // Widened to 32 bits, the width in which the code is then tested, changed and looked up.
  uint32_t type = RAWEnclosureInformation.Byte(0x05);
  // Without this step an enclosure with a lock would match no row: 97h is a rack mount chassis
  // (17h) with bit 7 set, and looked up whole it would give "Unknown". A byte without the bit,
  // such as 03h for a desktop, goes on unchanged.
  if (IsBitSet(type, kChassisLockBit)) type = ChangeBit(type, kChassisLockBit, false);
  return LookupText(kChassisTypes, type, "Unknown");
}

// The standard places the state bytes side by side, boot-up at 09h and power supply at 0Ah, with
// the same codes, so both getters differ only in the offset. The thermal state at 0Bh uses these
// codes too and could be decoded through the same function.
std::string TEnclosureInformation::BootUpStateStr() const {
  return EnclosureStateText(RAWEnclosureInformation.Byte(0x09));
}

std::string TEnclosureInformation::PowerSupplyStateStr() const {
  return EnclosureStateText(RAWEnclosureInformation.Byte(0x0A));
}

}  // namespace brask::smbios
