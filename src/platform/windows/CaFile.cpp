/*
 * Turns the PEM certificate blocks of a file into an in-memory Windows certificate store that the
 * caller owns. The file is read whole, up to a size limit, then searched for begin and end lines,
 * and each block is decoded to DER and added to the store. It is all or nothing: the first block
 * that fails throws, and the half-filled store is closed on the way out. Messages name the file
 * through its UTF-8 path and give the block's number, counted from 1.
 */
#include "platform/windows/CaFile.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "base/Error.h"
#include "platform/FileBytes.h"

namespace brask::platform::os_windows {

namespace {

// A bundle of every public CA is some hundred kilobytes; more is no CA file.
constexpr size_t kMaxCaFileBytes = 4 * 1024 * 1024;

constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
constexpr std::string_view kEnd = "-----END CERTIFICATE-----";

}  // namespace

// u8string gives UTF-8 whatever the system's code page is. The copy is needed because char8_t
// strings do not convert to std::string.
std::string PathText(const std::filesystem::path& file) {
  const std::u8string text = file.u8string();
  return std::string(text.begin(), text.end());
}

CertificateStore ReadCaFile(const std::filesystem::path& file) {
  const std::string name = PathText(file);
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadWholeFile(file, kMaxCaFileBytes);
  } catch (const FileReadError& e) {
    if (e.cause() == FileReadError::Cause::kTooLarge)
      throw base::Error("cannot read the CA file " + name + " (larger than " +
                        std::to_string(kMaxCaFileBytes) + " bytes)");
    // A system error of 0 means there is no code to translate, so a fixed text stands in.
    const char* reason = e.systemError() != 0 ? std::strerror(e.systemError()) : "no such file";
    throw base::Error("cannot read the CA file " + name + " (" + reason + ")");
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  CertificateStore store(::CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr));
  if (!store) throw base::Error("cannot read the CA file " + name + " (no certificate store)");
  int count = 0;
  // The search goes on just behind the last begin line. Text outside the blocks, such as comments
  // between certificates, is passed over.
  for (size_t begin = text.find(kBegin); begin != std::string_view::npos;
       begin = text.find(kBegin, begin + kBegin.size())) {
    ++count;
    const size_t end = text.find(kEnd, begin + kBegin.size());
    if (end == std::string_view::npos)
      throw base::Error("the CA file " + name + ": certificate " + std::to_string(count) +
                        " has no end line");
    // One block at a time: the decoder reads the first header and its base64 only.
    const std::string_view block = text.substr(begin, end + kEnd.size() - begin);
    DWORD size = 0;
    std::vector<BYTE> der;
    // The first call has no output buffer and only asks for the size; the second fills `der` and
    // sets `size` to the bytes written.
    bool decoded =
        ::CryptStringToBinaryA(block.data(), DWORD(block.size()), CRYPT_STRING_BASE64HEADER,
                               nullptr, &size, nullptr, nullptr) &&
        size > 0;
    if (decoded) {
      der.resize(size);
      decoded = ::CryptStringToBinaryA(block.data(), DWORD(block.size()), CRYPT_STRING_BASE64HEADER,
                                       der.data(), &size, nullptr, nullptr);
    }
    // With CERT_STORE_ADD_USE_EXISTING a certificate that appears twice in the file is no error;
    // the store keeps the one it has. This call also refuses blocks that are proper base64 but
    // hold no certificate.
    if (!decoded || !::CertAddEncodedCertificateToStore(store.get(), X509_ASN_ENCODING, der.data(),
                                                        size, CERT_STORE_ADD_USE_EXISTING, nullptr))
      throw base::Error("the CA file " + name + ": certificate " + std::to_string(count) +
                        " is no certificate");
  }
  // An empty store would only show up later as a failed server check, so a file without any block
  // is refused here.
  if (count == 0)
    throw base::Error("the CA file " + name + " holds no certificate (no line " +
                      std::string(kBegin) + ")");
  return store;
}

}  // namespace brask::platform::os_windows
