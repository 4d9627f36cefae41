#pragma once
// The three lines of the hardware label as the window fills them at start: processor, memory
// and graphics card. `brask label`, `brask save` and `brask json` take them from LabelLines; the
// main form sets them the same way into its edit boxes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "smbios/uSmbiosReader.h"

namespace brask::label {

// Runs `query`, which asks the graphics adapters and sets the graphics card line, inside a COM
// bracket of its own that drops whatever it throws: the label is worth saving without that
// line, which then keeps its text. Only once the processor and memory lines are set; an error
// of theirs leaves for the caller before the graphics card line is tried.
void RunGraphicsCardQuery(const std::function<void()>& query);

// Gives the graphics card line; may throw.
using GraphicsLineSource = std::function<std::u16string()>;

// The three lines: the processor line, the memory line, then the graphics card line from
// `graphics` through RunGraphicsCardQuery, so a source that throws leaves that line empty. Without
// a source (a table from a file says nothing about this machine's adapters) nothing is asked and
// the line is that of a machine without adapters, "Karta graficzna: ".
std::vector<std::u16string> LabelLines(const smbios::TSmbiosReader& reader,
                                       const GraphicsLineSource& graphics);

}  // namespace brask::label
