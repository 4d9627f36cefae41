// Parsing back with XmlLite's reader, the parser of the system the .exe files run on.
#include <objidl.h>
#include <shlwapi.h>
#include <windows.h>
#include <xmllite.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "XmlTree.h"
#include "base/Utf.h"
#include "platform/windows/ComError.h"
#include "platform/windows/ComPtr.h"

namespace brask::test {

namespace {

using platform::os_windows::ComPtr;
using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// wchar_t is 16 bits wide on Windows, so the text can be viewed as UTF-16 in place; it must end
// with a null character.
std::string Utf8(const wchar_t* text) {
  return base::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text)));
}

// Only failure codes throw. S_FALSE is a success code and passes, which the check after the read
// loop relies on.
void Check(HRESULT hr, const char* what) {
  if (FAILED(hr))
    throw std::runtime_error(std::string("not well-formed XML (XmlLite, ") + what +
                             "): " + platform::os_windows::DescribeHresult(hr));
}

}  // namespace

XmlNode ParseXml(const std::string& document) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // The full path keeps the DLL search order out of it: a file of that name in another folder is
  // not loaded.
  const HMODULE dll = LoadLibraryW((std::wstring(folder, length) + L"\\xmllite.dll").c_str());
  if (!dll) throw std::runtime_error("no xmllite.dll");
  const auto create = reinterpret_cast<CreateXmlReaderFunction>(
      reinterpret_cast<void*>(GetProcAddress(dll, "CreateXmlReader")));
  if (!create) throw std::runtime_error("no CreateXmlReader in xmllite.dll");

  ComPtr<IStream> stream;
  *stream.Put() = SHCreateMemStream(reinterpret_cast<const BYTE*>(document.data()),
                                    static_cast<UINT>(document.size()));
  if (!stream) throw std::runtime_error("SHCreateMemStream failed");
  ComPtr<IXmlReader> reader;
  Check(create(__uuidof(IXmlReader), reader.PutVoid(), nullptr), "reader");
  // A document with a DOCTYPE then fails to read instead of being expanded.
  Check(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit), "DTD");
  Check(reader->SetInput(stream.get()), "input");

  XmlNode root;
  // The path from the root to the innermost open element. The pointers stay valid because only the
  // innermost element gains children, and its earlier children are closed and off the stack when
  // its vector grows.
  std::vector<XmlNode*> open;
  XmlNodeType type;
  HRESULT hr;
  while ((hr = reader->Read(&type)) == S_OK) {
    const wchar_t* text = nullptr;
    switch (type) {
      case XmlNodeType_Element: {
        Check(reader->GetLocalName(&text, nullptr), "name");
        XmlNode* node;
        if (open.empty()) {
          root.name = Utf8(text);
          node = &root;
        } else {
          open.back()->children.push_back({Utf8(text), "", {}});
          node = &open.back()->children.back();
        }
        // XmlLite reports no end element for <a/>. If it were pushed, the siblings after it would
        // become its children.
        if (!reader->IsEmptyElement()) open.push_back(node);
        break;
      }
      case XmlNodeType_EndElement:
        open.pop_back();
        break;
      case XmlNodeType_Text:
      case XmlNodeType_CDATA:
        Check(reader->GetValue(&text, nullptr), "text");
        if (!open.empty()) open.back()->text += Utf8(text);
        break;
      // Indentation arrives as whitespace nodes and is dropped here, along with comments and the
      // XML declaration.
      default:
        break;
    }
  }
  // The loop ends with S_FALSE at the end of the document, which passes, or with an error, which
  // throws.
  Check(hr, "read");
  return root;
}

}  // namespace brask::test
