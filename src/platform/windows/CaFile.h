#pragma once
// The certificates of a PEM file (a CA file given to `brask send`) in a store of their own, in
// memory, for checking a server's certificate against them alone.
#include <windows.h>
// After windows.h, which it needs.
#include <wincrypt.h>

#include <filesystem>
#include <memory>
#include <string>

namespace brask::platform::os_windows {

struct StoreCloser {
  void operator()(HCERTSTORE store) const { ::CertCloseStore(store, 0); }
};
using CertificateStore = std::unique_ptr<void, StoreCloser>;

// Every "-----BEGIN CERTIFICATE-----" block of `file`. base::Error naming the file when it
// cannot be read, a block is no certificate, or it holds none.
CertificateStore ReadCaFile(const std::filesystem::path& file);

// The path as the technician wrote it, in UTF-8, for messages.
std::string PathText(const std::filesystem::path& file);

}  // namespace brask::platform::os_windows
