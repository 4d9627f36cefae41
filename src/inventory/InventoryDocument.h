#pragma once
// `brask json`: the whole SMBIOS table decoded, the three label lines and the graphics adapters
// as one UTF-8 JSON document, described by docs/brask-json.schema.json.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/GraphicsAdapters.h"
#include "label/LabelLines.h"
#include "machine/MachineFacts.h"
#include "smbios/uSmbiosReader.h"

namespace brask::inventory {

// The document's "format_version"; the schema fixes it. Raise it with any change that a
// consumer could notice: a member renamed, removed or holding something else. Members only
// added (as the machine's facts were) keep the version.
inline constexpr int kFormatVersion = 1;

// The adapters of this machine; may throw.
using AdapterSource = std::function<std::vector<graphics::GraphicsAdapterInfo>()>;

enum class Layout { Pretty, Compact };

// The document of `reader`, built whole before it is returned. The label lines come from
// LabelLines with `graphicsLine`. Without `adapters` (a table from a file) the document has no
// "graphics_adapters"; an adapter source that throws gives an empty list, as the window drops a
// failed query. Without `machine` (a table from a file) the document has none of the machine's
// facts. Pretty: two-space indents; Compact: one line. Either ends with a line break.
std::string InventoryJson(const smbios::TSmbiosReader& reader,
                          const label::GraphicsLineSource& graphicsLine,
                          const AdapterSource& adapters, Layout layout,
                          const std::optional<machine::MachineFacts>& machine = std::nullopt);

}  // namespace brask::inventory
