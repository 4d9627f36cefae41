/*
 * Turns an HRESULT into one readable line and throws it as base::Error when it is a failure. The
 * system's message table is asked first, and WMI's own text service only when that gives nothing
 * and the code has a WBEM name. A text that merely repeats the number is dropped, so the name or
 * number stands alone.
 */
#include "platform/windows/ComError.h"

#include <wbemcli.h>

#include <cctype>
#include <cstdio>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/windows/ComPtr.h"
#include "platform/windows/SystemError.h"
#include "platform/windows/WbemStatus.h"

namespace brask::platform::os_windows {

namespace {

std::string TrimMessage(std::u16string text) {
  // System messages tend to end in a full stop and CR LF, which would sit badly before the
  // bracket: "Not found.\r\n" becomes "Not found".
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ' ||
                           text.back() == u'.'))
    text.pop_back();
  return base::Utf16ToUtf8(text);
}

// WMI keeps the texts of its own codes apart from the system's message table.
std::string WmiMessage(HRESULT hr) {
  ComPtr<IWbemStatusCodeText> texts;
  // Needs COM initialised on this thread; otherwise this fails and the caller makes do with the
  // code's name.
  if (FAILED(::CoCreateInstance(CLSID_WbemStatusCodeText, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWbemStatusCodeText, texts.PutVoid())))
    return {};
  BSTR text = nullptr;
  if (FAILED(texts->GetErrorCodeText(hr, 0, 0, &text)) || text == nullptr) return {};
  // The BSTR is ours to free, so its text is copied out first.
  std::u16string copy(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text));
  ::SysFreeString(text);
  return TrimMessage(std::move(copy));
}

bool IsJustTheNumber(const std::string& text, uint32_t code) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08lx", static_cast<unsigned long>(code));
  std::string lower;
  // Lower case to match %08lx, so 0x8004100E is found however the system spells it. An empty text
  // never matches.
  for (char c : text)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower.find(digits) != std::string::npos;
}

}  // namespace

std::string DescribeHresult(HRESULT hr) {
  const auto code = static_cast<uint32_t>(hr);
  char number[16];
  std::snprintf(number, sizeof number, "0x%08lX", static_cast<unsigned long>(code));
  const std::string_view name = WbemStatusName(code);

  std::string text = SystemErrorText(static_cast<unsigned long>(hr));
  if (text.empty() && !name.empty()) text = WmiMessage(hr);
  // Some systems answer with no more than the number itself ("Error code: 0x80041002").
  if (IsJustTheNumber(text, code)) text.clear();
  std::string out;
  if (!text.empty()) {
    out.append(text).append(" (").append(number);
    if (!name.empty()) out.append(" ").append(name);
    out.append(")");
  } else if (!name.empty()) {
    out.append(name).append(" (").append(number).append(")");
  } else {
    out.append("error ").append(number);
  }
  return out;
}

void ThrowIfFailed(HRESULT hr, std::string_view what) {
  // Success codes other than S_OK, such as S_FALSE, pass without a throw.
  if (FAILED(hr)) throw base::Error(std::string(what) + " failed: " + DescribeHresult(hr));
}

}  // namespace brask::platform::os_windows
