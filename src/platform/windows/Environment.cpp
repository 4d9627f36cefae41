/*
 * Looks up an environment variable through the wide C runtime call, taking the name and giving the
 * value as UTF-8; unset gives nullopt.
 */
#include <cstdlib>

#include "base/Utf.h"
#include "platform/Environment.h"

namespace brask::platform {

std::optional<std::string> EnvironmentVariable(const char* name) {
  const std::u16string wideName = base::Utf8ToUtf16(name);
  const wchar_t* value = ::_wgetenv(reinterpret_cast<const wchar_t*>(wideName.c_str()));
  if (!value) return std::nullopt;
  return base::Utf16ToUtf8(reinterpret_cast<const char16_t*>(value));
}

}  // namespace brask::platform
