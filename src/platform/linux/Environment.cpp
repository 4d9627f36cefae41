/*
 * Copies an environment variable's value into an owned string, keeping unset (nullopt) apart from
 * set but empty.
 */
#include <cstdlib>

#include "platform/Environment.h"

namespace brask::platform {

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace brask::platform
