// The XML writer on Windows: XmlLite (xmllite.dll, part of Windows since Vista) writing UTF-8
// into a stream in memory. The DLL is loaded from the system folder by its full path, so that a
// file of that name beside the program on a USB stick is never loaded instead.
#include "platform/XmlWriter.h"

#include <objidl.h>
#include <windows.h>
#include <xmllite.h>

#include <string>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/windows/ComError.h"
#include "platform/windows/ComPtr.h"

namespace brask::platform {

namespace {

using os_windows::ComPtr;
using os_windows::ThrowIfFailed;
using CreateXmlWriterFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// The writer factory of the system's xmllite.dll; the DLL stays loaded for the process.
CreateXmlWriterFunction CreateXmlWriterOfSystem() {
  static const CreateXmlWriterFunction create = []() -> CreateXmlWriterFunction {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\xmllite.dll";
    const HMODULE dll = LoadLibraryW(path.c_str());
    if (!dll) return nullptr;
    return reinterpret_cast<CreateXmlWriterFunction>(
        reinterpret_cast<void*>(GetProcAddress(dll, "CreateXmlWriter")));
  }();
  if (!create) throw base::Error("XmlLite (xmllite.dll) is not there on this system");
  return create;
}

std::wstring Wide(std::string_view utf8) {
  const std::u16string text = base::Utf8ToUtf16(utf8);
  return std::wstring(text.begin(), text.end());
}

}  // namespace

struct XmlWriter::Library {
  ComPtr<IStream> stream;
  ComPtr<IXmlWriter> writer;
};

XmlWriter::XmlWriter() : library_(std::make_unique<Library>()) {
  ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, library_->stream.Put()),
                "Making a stream in memory for the XML document");
  ThrowIfFailed(
      CreateXmlWriterOfSystem()(__uuidof(IXmlWriter), library_->writer.PutVoid(), nullptr),
      "Starting XmlLite's writer");
  IXmlWriter* w = library_->writer.get();
  ThrowIfFailed(w->SetProperty(XmlWriterProperty_Indent, TRUE), "XmlLite: indenting");
  // UTF-8 without a byte order mark, as libxml2 writes it and as servers expect.
  ThrowIfFailed(w->SetProperty(XmlWriterProperty_ByteOrderMark, FALSE), "XmlLite: no BOM");
  ThrowIfFailed(w->SetOutput(library_->stream.get()), "XmlLite: output");
  ThrowIfFailed(w->WriteStartDocument(XmlStandalone_Omit), "XmlLite: declaration");
}

XmlWriter::~XmlWriter() = default;

void XmlWriter::StartElement(std::string_view name) {
  ThrowIfFailed(library_->writer->WriteStartElement(nullptr, Wide(name).c_str(), nullptr),
                "XmlLite: element");
}

void XmlWriter::EndElement() {
  ThrowIfFailed(library_->writer->WriteEndElement(), "XmlLite: element end");
}

void XmlWriter::TextElement(std::string_view name, std::string_view utf8) {
  ThrowIfFailed(library_->writer->WriteElementString(nullptr, Wide(name).c_str(), nullptr,
                                                     Wide(utf8).c_str()),
                "XmlLite: text");
}

std::string XmlWriter::Finish() {
  ThrowIfFailed(library_->writer->WriteEndDocument(), "XmlLite: document end");
  ThrowIfFailed(library_->writer->Flush(), "XmlLite: flush");
  library_->writer.Reset();
  HGLOBAL memory = nullptr;
  ThrowIfFailed(GetHGlobalFromStream(library_->stream.get(), &memory), "XmlLite: output memory");
  STATSTG stat{};
  ThrowIfFailed(library_->stream->Stat(&stat, STATFLAG_NONAME), "XmlLite: output size");
  const auto* bytes = static_cast<const char*>(GlobalLock(memory));
  if (!bytes) throw base::Error("XmlLite: the document's memory cannot be read");
  std::string document(bytes, static_cast<size_t>(stat.cbSize.QuadPart));
  GlobalUnlock(memory);
  // XmlLite ends lines with CR LF; the document is the same with LF, as libxml2 writes it.
  std::string lf;
  lf.reserve(document.size());
  for (size_t i = 0; i < document.size(); ++i)
    if (!(document[i] == '\r' && i + 1 < document.size() && document[i + 1] == '\n'))
      lf += document[i];
  if (lf.empty() || lf.back() != '\n') lf += '\n';
  return lf;
}

}  // namespace brask::platform
