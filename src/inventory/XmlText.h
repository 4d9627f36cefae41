#pragma once
// Reads one element's text out of an XML document: what a server's XML reply or a saved
// document says. The reader is strict XML 1.0 in UTF-8 (a byte order mark and a declaration
// of UTF-8 allowed): the whole document must be well-formed, even after the element
// asked for, and a document type declaration is refused, so no entity beyond the five of XML
// and character references is ever expanded.
#include <optional>
#include <string>
#include <string_view>

namespace brask::inventory {

// The text (UTF-8, references resolved, line ends as line feeds) of the first element `child`
// directly inside the root element, when the root is named `root`; nothing when either is
// missing. base::Error "not well-formed XML: <reason> (line N)" when the document is not
// well-formed or not UTF-8.
std::optional<std::string> XmlChildText(std::string_view document, std::string_view root,
                                        std::string_view child);

}  // namespace brask::inventory
