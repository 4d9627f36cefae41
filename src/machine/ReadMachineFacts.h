#pragma once
// The facts of the machine the program runs on, each system read its own way (linux/: the
// kernel's and the system's files; windows/: WMI's classes), one source after another on the
// calling thread. Each source ends within its bound: on Windows WMI's own row timeout, given
// the source's whole bound; on Linux the files answer at once; the disks' health, asked of the
// drives side by side, within kDiskHealthBound (the kernel's command timeouts, Windows'
// cancelled requests).
#include "machine/FactSources.h"

namespace brask::machine {

FactsReading ReadMachineFacts();

// The disks source alone, for what needs no other fact (the label's disk line).
FactsReading ReadMachineDisks();

}  // namespace brask::machine
