#pragma once
// An XML document parsed back by a real XML parser (libxml2 on Linux, XmlLite on
// Windows), so that the tests read what a server would read, not the bytes we wrote.
#include <string>
#include <vector>

namespace brask::test {

struct XmlNode {
  std::string name;
  std::string text;  // the element's own text, UTF-8, entities and references resolved
  std::vector<XmlNode> children;

  // Every child of that name, in document order.
  std::vector<const XmlNode*> All(const std::string& child) const;
  // The text of the only child of that name; "" when there is none. A second one is a failure.
  std::string Text(const std::string& child) const;
  bool Has(const std::string& child) const { return !All(child).empty(); }
};

// The root element; throws std::runtime_error with the parser's message for a document that is
// not well-formed.
XmlNode ParseXml(const std::string& document);

}  // namespace brask::test
