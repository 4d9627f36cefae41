// Reading XML on Linux: libxml2's tree, without network access and without entity expansion
// from outside the document.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include "base/Error.h"
#include "platform/XmlText.h"

namespace brask::platform {

namespace {

// libxml2 allocates the tree and the text, so each goes back through the library's own release
// function. The deleters do that on every way out, exceptions included.
struct DocDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct CharsDeleter {
  void operator()(xmlChar* text) const { xmlFree(text); }
};

// The type is checked first because the children of an element also include text and comments,
// such as the line breaks between tags. A declared namespace prefix is not part of node->name, so
// it plays no role in the match.
bool Named(const xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE &&
         std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

}  // namespace

std::optional<std::string> XmlChildText(std::string_view document, std::string_view root,
                                        std::string_view child) {
  // The context is kept in a variable because the reason for a failed parse is read from it
  // afterwards.
  const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(xmlNewParserCtxt(),
                                                                             &xmlFreeParserCtxt);
  if (!context) throw base::Error("out of memory");
  const std::unique_ptr<xmlDoc, DocDeleter> doc(
      xmlCtxtReadMemory(context.get(), document.data(), int(document.size()), nullptr, nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* error = xmlCtxtGetLastError(context.get());
    // libxml2 ends its messages with a line break, which is trimmed so that the line number can
    // follow on the same line.
    std::string reason = error && error->message ? error->message : "not well-formed";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    if (error) reason += " (line " + std::to_string(error->line) + ")";
    throw base::Error("not well-formed XML: " + reason);
  }
  const xmlNode* top = xmlDocGetRootElement(doc.get());
  // A different root is no error: the caller gets nullopt, as for a missing child.
  if (!top || !Named(top, root)) return std::nullopt;
  // Only direct children of the root are looked at, and the first match wins.
  for (const xmlNode* node = top->children; node; node = node->next) {
    if (!Named(node, child)) continue;
    // The content is a new string owned by the caller. It includes the text of nested elements:
    // <a>x<b>y</b></a> gives "xy". An empty child gives an empty string, not nullopt.
    const std::unique_ptr<xmlChar, CharsDeleter> text(xmlNodeGetContent(node));
    return std::string(text ? reinterpret_cast<const char*>(text.get()) : "");
  }
  return std::nullopt;
}

}  // namespace brask::platform
