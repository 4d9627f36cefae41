/*
 * Looks up an environment variable by widening its name char by char, which suits ASCII names
 * only; the value comes back as UTF-8, or nullopt when unset.
 */
#include "platform/EnvironmentVariable.h"

#include <cstdlib>
#include <string>

#include "base/Utf.h"

namespace brask::platform {

std::optional<std::string> EnvironmentVariable(const char* name) {
  std::u16string wideName;
  for (const char* c = name; *c != '\0'; ++c) wideName.push_back(static_cast<char16_t>(*c));
  const wchar_t* value = ::_wgetenv(reinterpret_cast<const wchar_t*>(wideName.c_str()));
  if (value == nullptr) return std::nullopt;
  return base::Utf16ToUtf8(reinterpret_cast<const char16_t*>(value));
}

}  // namespace brask::platform
