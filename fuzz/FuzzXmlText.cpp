// Reading an element's text out of arbitrary bytes, as from a server's reply: a clean
// base::Error is a valid answer. Whatever the reader takes, libxml2 must take too and read the
// same text out of it; and any text the writer is given, the reader and libxml2 read back
// unchanged from the writer's document.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "base/Error.h"
#include "inventory/DocumentText.h"
#include "inventory/XmlText.h"
#include "inventory/XmlWriter.h"

namespace {

using brask::inventory::XmlChildText;

std::string QualifiedName(const xmlNode* node) {
  std::string name = reinterpret_cast<const char*>(node->name);
  if (node->ns && node->ns->prefix)
    name = reinterpret_cast<const char*>(node->ns->prefix) + (":" + name);
  return name;
}

// libxml2's answer for a document it takes; false when it refuses it.
bool Libxml2ChildText(std::string_view document, std::string_view root, std::string_view child,
                      std::optional<std::string>& text) {
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE),
      &xmlFreeDoc);
  if (!doc) return false;
  text.reset();
  const xmlNode* top = xmlDocGetRootElement(doc.get());
  if (!top || QualifiedName(top) != root) return true;
  for (const xmlNode* node = top->children; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE || QualifiedName(node) != child) continue;
    xmlChar* content = xmlNodeGetContent(node);
    text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    break;
  }
  return true;
}

void CheckAgainstLibxml2(std::string_view document, std::string_view root, std::string_view child) {
  std::optional<std::string> ours;
  try {
    ours = XmlChildText(document, root, child);
  } catch (const brask::base::Error&) {
    return;  // refused: libxml2 may be more lenient, never the other way round
  }
  std::optional<std::string> theirs;
  FUZZ_CHECK(Libxml2ChildText(document, root, child, theirs));
  FUZZ_CHECK(ours == theirs);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xmlInitParser();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckAgainstLibxml2(bytes, "REPLY", "RESPONSE");

  // The same bytes as a text of the inventory: written, then read back whole.
  const std::string text = brask::inventory::DocumentText(bytes);
  brask::inventory::XmlWriter writer;
  writer.StartElement("REQUEST");
  writer.TextElement("DEVICEID", text);
  const std::string document = writer.Finish();
  FUZZ_CHECK(XmlChildText(document, "REQUEST", "DEVICEID") == text);
  std::optional<std::string> theirs;
  FUZZ_CHECK(Libxml2ChildText(document, "REQUEST", "DEVICEID", theirs) && theirs == text);
  return 0;
}
