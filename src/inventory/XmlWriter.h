#pragma once
// Writes one XML 1.0 document in UTF-8 into memory, the same bytes on every system: the
// declaration, then elements indented by two spaces per level, one per line, text elements on
// one line (`<NAME>text</NAME>`), an element without content as `<NAME/>`, a line break at the
// end. In text, & < > and " are written as entity references and a carriage return as &#13;,
// so that a reader gets back exactly the text given.
//
// Texts must be UTF-8 without the characters XML 1.0 forbids (control characters other than
// tab, line feed and carriage return): inventory::DocumentText makes them so. The writer checks
// and refuses any other text, as it refuses a name that is no XML name.
#include <string>
#include <string_view>
#include <vector>

namespace brask::inventory {

class XmlWriter {
 public:
  XmlWriter();

  void StartElement(std::string_view name);
  void EndElement();
  // <name>text</name>
  void TextElement(std::string_view name, std::string_view utf8);

  // Closes what is open and gives the document; the writer is empty afterwards.
  std::string Finish();

 private:
  void OpenTag(std::string_view name);
  void Escaped(std::string_view name, std::string_view utf8);

  std::string out_;
  std::vector<std::string> open_;  // names of the elements open, outermost first
  bool startTagOpen_ = false;      // the last start tag still lacks its '>' (no content yet)
  bool rootClosed_ = false;        // the document is complete: no element may follow
};

}  // namespace brask::inventory
