#pragma once
// The three lines of the hardware label as the window fills them at start: processor, memory
// and graphics card. The main form and `brask label`, `brask save` and `brask json` all take
// them from WriteLabelSummary.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "smbios/uSmbiosReader.h"

namespace brask::label {

// Where the label summary puts its lines: the main form's edit boxes, or a list.
class LabelSummaryTarget {
 public:
  virtual ~LabelSummaryTarget() = default;
  virtual void SetProcessorLine(std::u16string_view line) = 0;
  virtual void SetMemoryLine(std::u16string_view line) = 0;
  // Asks the graphics adapters and sets the graphics card line; may throw.
  virtual void FillGraphicsCardLine() = 0;
};

// The label summary of `reader`: the processor line, then the memory line, and only once both
// are set the graphics card line, inside a COM bracket of its own that drops whatever the
// adapter query throws (the label is worth saving without that line, which then keeps its
// text). An error of the table's lines leaves for the caller before the graphics card line is
// tried; a line set before it stays set.
void WriteLabelSummary(const smbios::TSmbiosReader& reader, LabelSummaryTarget& target);

// Gives the graphics card line; may throw.
using GraphicsLineSource = std::function<std::u16string()>;

// WriteLabelSummary into a list of the three lines, the graphics card line from `graphics`: a
// source that throws leaves that line empty. Without a source (a table from a file says
// nothing about this machine's adapters) nothing is asked and the line is that of a machine
// without adapters, "Karta graficzna: ".
std::vector<std::u16string> LabelLines(const smbios::TSmbiosReader& reader,
                                       const GraphicsLineSource& graphics);

}  // namespace brask::label
