/*
 * Finds direct children by exact name; the pointers from All lead into the node's own vector and
 * hold only while that vector stays unchanged.
 */
#include "XmlTree.h"

#include <stdexcept>

namespace brask::test {

std::vector<const XmlNode*> XmlNode::All(const std::string& child) const {
  std::vector<const XmlNode*> found;
  for (const XmlNode& c : children)
    if (c.name == child) found.push_back(&c);
  return found;
}

std::string XmlNode::Text(const std::string& child) const {
  const auto found = All(child);
  if (found.size() > 1) throw std::runtime_error(name + " has " + child + " more than once");
  return found.empty() ? std::string() : found.front()->text;
}

}  // namespace brask::test
