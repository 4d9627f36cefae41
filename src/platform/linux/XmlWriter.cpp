// The XML writer on Linux: libxml2's xmlTextWriter into a memory buffer.
#include "platform/XmlWriter.h"

#include <libxml/xmlwriter.h>

#include <string>

#include "base/Error.h"

namespace brask::platform {

namespace {

// The pointer is valid only as long as `text` lives. The callers pass temporaries, which last
// until the end of the whole call expression, and libxml2 is done with them by then.
const xmlChar* Chars(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

}  // namespace

// Owns the two libxml2 objects. The writer must be freed before the buffer, because freeing it
// flushes what is left into that buffer.
struct XmlWriter::Library {
  xmlBufferPtr buffer = nullptr;
  xmlTextWriterPtr writer = nullptr;

  ~Library() {
    if (writer) xmlFreeTextWriter(writer);
    if (buffer) xmlBufferFree(buffer);
  }

  // libxml2 answers -1 for a failure (out of memory); a count of bytes otherwise.
  static void Check(int result, const char* what) {
    if (result < 0)
      throw base::Error(std::string("libxml2 could not write the XML document: ") + what);
  }
};

XmlWriter::XmlWriter() : library_(std::make_unique<Library>()) {
  library_->buffer = xmlBufferCreate();
  // If the buffer could not be made, the writer stays null, so the one check below covers both
  // failures. Throwing there leaks nothing, since library_ is already built and its destructor
  // frees what exists.
  if (library_->buffer) library_->writer = xmlNewTextWriterMemory(library_->buffer, 0);
  if (!library_->writer) throw base::Error("libxml2 could not start an XML document");
  Library::Check(xmlTextWriterSetIndent(library_->writer, 1), "indent");
  Library::Check(xmlTextWriterSetIndentString(library_->writer, Chars("  ")), "indent");
  Library::Check(xmlTextWriterStartDocument(library_->writer, "1.0", "UTF-8", nullptr),
                 "declaration");
}

// Defined here because unique_ptr needs the complete Library type to delete it.
XmlWriter::~XmlWriter() = default;

void XmlWriter::StartElement(std::string_view name) {
  Library::Check(xmlTextWriterStartElement(library_->writer, Chars(std::string(name))), "element");
}

// Closes the element opened last, so calls must pair with StartElement in nesting order.
void XmlWriter::EndElement() {
  Library::Check(xmlTextWriterEndElement(library_->writer), "element end");
}

// Writes start tag, text and end tag in one step; libxml2 escapes characters such as < and &. The
// views are copied into strings because the library expects text that ends in a zero byte.
void XmlWriter::TextElement(std::string_view name, std::string_view utf8) {
  Library::Check(xmlTextWriterWriteElement(library_->writer, Chars(std::string(name)),
                                           Chars(std::string(utf8))),
                 "text");
}

// Ends the document, closing elements that are still open. It must be the last call and made only
// once, since no writer is left after it.
std::string XmlWriter::Finish() {
  Library::Check(xmlTextWriterEndDocument(library_->writer), "document end");
  xmlFreeTextWriter(library_->writer);  // flushes into the buffer
  // Cleared so that the destructor does not free the writer a second time.
  library_->writer = nullptr;
  const xmlChar* content = xmlBufferContent(library_->buffer);
  // Copied out, because the buffer stays with Library and goes when it does.
  std::string document(reinterpret_cast<const char*>(content),
                       static_cast<size_t>(xmlBufferLength(library_->buffer)));
  if (document.empty() || document.back() != '\n') document += '\n';
  return document;
}

}  // namespace brask::platform
