/*
 * Builds the document by appending to one string, out_, while the stack open_ supplies the
 * indentation and the names for end tags. StartElement leaves its start tag unfinished, and the
 * next call decides whether it ends as an empty element or gets its '>' and children. Both ways of
 * starting an element go through OpenTag, which checks the name and the single root before it
 * writes anything. Finish closes what is still open and resets the writer.
 */
#include "inventory/XmlWriter.h"

#include "base/Error.h"
#include "base/VisibleText.h"
#include "inventory/XmlChars.h"

namespace brask::inventory {

namespace {

void CheckName(std::string_view name) {
  if (!xml::IsName(name))
    throw base::Error(
        std::string("\"").append(base::VisibleText(name)).append("\" is no XML element name"));
}

// The reference written for a character of text, or nothing for one written as it is. A CR
// goes as a reference because a parser turns a raw one into LF.
std::string_view Reference(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\r':
      return "&#13;";
    default:
      return {};
  }
}

}  // namespace

XmlWriter::XmlWriter() : out_("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") {}

void XmlWriter::OpenTag(std::string_view name) {
  CheckName(name);
  if (rootClosed_)
    throw base::Error(std::string("an XML document has one root element, ")
                          .append(name)
                          .append(" comes after it"));
  if (startTagOpen_) out_ += ">\n";
  startTagOpen_ = false;
  // StartElement pushes its name only after this, so the root gets no indentation and its child
  // two spaces.
  out_.append(2 * open_.size(), ' ');
  out_ += '<';
  out_ += name;
}

void XmlWriter::StartElement(std::string_view name) {
  OpenTag(name);
  open_.emplace_back(name);
  startTagOpen_ = true;
}

void XmlWriter::EndElement() {
  if (open_.empty()) throw base::Error("an XML element was closed that was never opened");
  if (startTagOpen_) {
    out_ += "/>\n";
    startTagOpen_ = false;
  } else {
    // The element being closed is still on the stack, hence the minus one that lines its end tag
    // up with its start tag.
    out_.append(2 * (open_.size() - 1), ' ');
    out_.append("</").append(open_.back()).append(">\n");
  }
  open_.pop_back();
  if (open_.empty()) rootClosed_ = true;
}

void XmlWriter::TextElement(std::string_view name, std::string_view utf8) {
  OpenTag(name);
  out_ += '>';
  Escaped(name, utf8);
  out_.append("</").append(name).append(">\n");
  // A text element never enters open_, so an empty stack here means that it was the root itself.
  if (open_.empty()) rootClosed_ = true;
}

void XmlWriter::Escaped(std::string_view name, std::string_view utf8) {
  size_t pos = 0;
  while (pos < utf8.size()) {
    // Testing single bytes is enough: in UTF-8 each byte of a longer character is 0x80 or above
    // and matches no case of Reference.
    if (const std::string_view reference = Reference(utf8[pos]); !reference.empty()) {
      out_ += reference;
      ++pos;
      continue;
    }
    const size_t start = pos;
    const auto c = xml::NextCodePoint(utf8, pos);
    if (!c || !xml::IsChar(*c))
      throw base::Error(std::string("the text of ")
                            .append(name)
                            .append(" holds what XML cannot: \"")
                            .append(base::VisibleText(utf8.substr(start, 4), 4))
                            .append("\""));
    out_.append(utf8.substr(start, pos - start));
  }
}

std::string XmlWriter::Finish() {
  while (!open_.empty()) EndElement();
  if (!rootClosed_) throw base::Error("an XML document needs a root element");
  // A moved-from string has no promised content; assigning a fresh writer below brings back the
  // declaration and clears rootClosed_.
  std::string document = std::move(out_);
  *this = XmlWriter();
  return document;
}

}  // namespace brask::inventory
