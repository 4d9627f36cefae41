#pragma once
// Reads one element's text out of an XML document through the system's XML library (libxml2 on
// Linux, XmlLite on Windows): what a server's XML reply or a saved document says.
#include <optional>
#include <string>
#include <string_view>

namespace brask::platform {

// The text (UTF-8, entities resolved) of the first element `child` directly inside the root
// element, when the root is named `root`; nothing when either is missing. base::Error when the
// document is not well-formed XML, its message the parser's reason.
std::optional<std::string> XmlChildText(std::string_view document, std::string_view root,
                                        std::string_view child);

}  // namespace brask::platform
