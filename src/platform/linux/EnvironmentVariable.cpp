/*
 * Looks a variable up with getenv and returns its own copy, or nullopt when it is unset.
 */
#include "platform/EnvironmentVariable.h"

#include <cstdlib>

namespace brask::platform {

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace brask::platform
