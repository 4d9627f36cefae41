#pragma once
// The facts Windows 11 readiness is judged on, gathered from the firmware table (through the
// structures' accessors) and the system's facts.
#include "machine/MachineFacts.h"
#include "readiness/Windows11Readiness.h"
#include "smbios/uSmbiosReader.h"

namespace brask::readiness {

// The processor: the first one the system runs (a populated, enabled socket), its Version
// string as the model, its core count, its maximum speed (else its current one) and whether it
// is 64-bit capable. The memory: the sum of the memory devices' sizes, none when no device
// states one. The disks: the fixed ones' sizes (a removable or USB disk is no place to install
// Windows). The firmware's security as the system read it.
ReadinessInput ReadinessInputOf(const smbios::TSmbiosReader& reader,
                                const machine::MachineFacts& facts);

}  // namespace brask::readiness
