#pragma once
// The processor and memory lines of the hardware label, from a reader.
#include <string>

#include "smbios/uSmbiosReader.h"

namespace brask::label {

// "Procesor: <name> ( Rdzenie: n Wątki: m )" per processor, or "Nie wykryto.". Empty sockets
// are left out when some structure marks its socket populated.
std::u16string ProcessorLine(const smbios::TSmbiosReader& reader);
// "Pamięć: 16 GB - 2666 MHz ( Wolne sloty: 2 z 4 )", or "Nie wykryto.".
std::u16string MemoryLine(const smbios::TSmbiosReader& reader);

}  // namespace brask::label
