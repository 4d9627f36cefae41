#pragma once
// Writes one XML 1.0 document in UTF-8 into memory through the system's XML library (libxml2 on
// Linux, XmlLite on Windows), which escapes and encodes; nobody else does. Elements are indented
// by two spaces per level. Both systems give the same document when parsed.
//
// Texts must be UTF-8 without the characters XML 1.0 forbids (control characters other than
// tab, line feed and carriage return): inventory::DocumentText makes them so.
#include <memory>
#include <string>
#include <string_view>

namespace brask::platform {

class XmlWriter {
 public:
  // Starts the document with its declaration. Throws base::Error when the library fails.
  XmlWriter();
  ~XmlWriter();
  XmlWriter(const XmlWriter&) = delete;
  XmlWriter& operator=(const XmlWriter&) = delete;

  void StartElement(std::string_view name);
  void EndElement();
  // <name>text</name>
  void TextElement(std::string_view name, std::string_view utf8);

  // Closes what is open and gives the document, ending with a line break.
  std::string Finish();

 private:
  struct Library;
  std::unique_ptr<Library> library_;
};

}  // namespace brask::platform
