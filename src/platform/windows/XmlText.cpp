// Reading XML on Windows: XmlLite's reader (xmllite.dll, part of Windows since Vista), document
// type definitions refused. The whole document is read, so a fault after the element still
// counts, as with libxml2 on Linux.
#include <windows.h>
#include <xmllite.h>

#include <cstdio>
#include <cstring>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/XmlText.h"
#include "platform/windows/ComPtr.h"

namespace brask::platform {

namespace {

using os_windows::ComPtr;
using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// The reader factory of the system's xmllite.dll (mingw-w64 has no import library for it); the
// DLL stays loaded for the process.
CreateXmlReaderFunction CreateXmlReaderOfSystem() {
  static const CreateXmlReaderFunction create = []() -> CreateXmlReaderFunction {
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\xmllite.dll";
    const HMODULE dll = ::LoadLibraryW(path.c_str());
    if (!dll) return nullptr;
    return reinterpret_cast<CreateXmlReaderFunction>(
        reinterpret_cast<void*>(::GetProcAddress(dll, "CreateXmlReader")));
  }();
  return create;
}

std::string Utf8(const wchar_t* text, UINT length) {
  return base::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

std::string Hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

}  // namespace

std::optional<std::string> XmlChildText(std::string_view document, std::string_view root,
                                        std::string_view child) {
  const CreateXmlReaderFunction create = CreateXmlReaderOfSystem();
  if (!create) throw base::Error("the system's XML reader (xmllite.dll) cannot be loaded");
  ComPtr<IXmlReader> reader;
  if (FAILED(create(__uuidof(IXmlReader), reader.PutVoid(), nullptr)))
    throw base::Error("the system's XML reader cannot start");
  reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);

  // The bytes in a stream of their own, which the reader reads as UTF-8 unless they say else.
  const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, document.size() ? document.size() : 1);
  if (!memory) throw base::Error("out of memory");
  if (!document.empty()) {
    void* bytes = ::GlobalLock(memory);
    std::memcpy(bytes, document.data(), document.size());
    ::GlobalUnlock(memory);
  }
  ComPtr<IStream> stream;
  if (FAILED(::CreateStreamOnHGlobal(memory, TRUE, stream.Put()))) {
    ::GlobalFree(memory);
    throw base::Error("out of memory");
  }
  ULARGE_INTEGER size;
  size.QuadPart = document.size();
  stream->SetSize(size);
  if (FAILED(reader->SetInput(stream.get()))) throw base::Error("the XML reader takes no input");

  std::optional<std::string> found;
  bool inside = false;  // within the wanted element
  bool wanted = true;   // the root is the one asked for
  bool sawRoot = false;
  unsigned level = 0;  // elements open around the node read; counted here, the same everywhere
  XmlNodeType type;
  HRESULT hr;
  while ((hr = reader->Read(&type)) == S_OK) {
    const wchar_t* text = nullptr;
    UINT length = 0;
    switch (type) {
      case XmlNodeType_Element: {
        reader->GetLocalName(&text, &length);
        const bool empty = reader->IsEmptyElement();
        if (level == 0) {
          sawRoot = true;
          wanted = Utf8(text, length) == root;
        } else if (level == 1 && wanted && !found && Utf8(text, length) == child) {
          found = std::string();
          inside = !empty;
        }
        if (!empty) ++level;
        break;
      }
      case XmlNodeType_Text:
      case XmlNodeType_CDATA:
      case XmlNodeType_Whitespace:
        if (inside) {
          reader->GetValue(&text, &length);
          *found += Utf8(text, length);
        }
        break;
      case XmlNodeType_EndElement:
        if (level > 0) --level;
        if (level == 1) inside = false;
        break;
      default:
        break;
    }
  }
  // An element left open at the end is a fault that not every XmlLite reports itself.
  if (SUCCEEDED(hr) && level != 0) hr = MX_E_INPUTEND;
  if (FAILED(hr) || !sawRoot) {
    UINT line = 0;
    reader->GetLineNumber(&line);
    throw base::Error("not well-formed XML: XmlLite error " + Hex(hr) + " (line " +
                      std::to_string(line) + ")");
  }
  if (!wanted) return std::nullopt;
  return found;
}

}  // namespace brask::platform
