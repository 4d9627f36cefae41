#pragma once
// The three lines of the hardware label as the window fills them at start: processor, memory
// and graphics card. `brask label`, `brask save` and `brask json` take them from here.
#include <functional>
#include <string>
#include <vector>

#include "smbios/uSmbiosReader.h"

namespace brask::app {

// Gives the graphics card line; may throw.
using GraphicsLineSource = std::function<std::u16string()>;

// The processor and memory lines of `reader`, then the graphics card line. Without a source
// (a table from a file says nothing about this machine's adapters) that line is
// "Karta graficzna: "; a source that throws leaves it empty and stops nothing else, as in the
// window.
std::vector<std::u16string> LabelLines(const smbios::TSmbiosReader& reader,
                                       const GraphicsLineSource& graphics);

// This machine's graphics card line: the adapter query inside a COM bracket of its own.
std::u16string GraphicsLineOfThisMachine();

}  // namespace brask::app
