// Parsing back with libxml2's DOM parser, strict: no network, no recovery from errors.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <stdexcept>

#include "XmlTree.h"

namespace brask::test {

namespace {

XmlNode Convert(xmlNodePtr element) {
  XmlNode node;
  node.name = reinterpret_cast<const char*>(element->name);
  for (xmlNodePtr child = element->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE)
      node.children.push_back(Convert(child));
    else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
      node.text += reinterpret_cast<const char*>(child->content);
  }
  // Indentation between child elements is no text of the element.
  if (!node.children.empty() && node.text.find_first_not_of(" \n") == std::string::npos)
    node.text.clear();
  return node;
}

}  // namespace

XmlNode ParseXml(const std::string& document) {
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(document.data(), static_cast<int>(document.size()), "inventory.xml", nullptr,
                    XML_PARSE_NONET),
      &xmlFreeDoc);
  if (!doc) {
    const xmlError* error = xmlGetLastError();
    throw std::runtime_error(std::string("not well-formed XML: ") +
                             (error && error->message ? error->message : "?"));
  }
  return Convert(xmlDocGetRootElement(doc.get()));
}

}  // namespace brask::test
