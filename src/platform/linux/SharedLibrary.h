#pragma once
// A shared library opened when it is first needed rather than at the program's start, so that a
// command that never uses it never pays for loading it (libcurl and its TLS for a send).
#include <string>
#include <string_view>

namespace brask::platform::os_linux {

class SharedLibrary {
 public:
  // Opens the library by its file name ("libcurl.so.4"); base::Error naming it and the loader's
  // reason when it cannot be loaded.
  explicit SharedLibrary(std::string fileName);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of a function of the library; base::Error naming it when the library lacks it.
  template <typename Function>
  Function* Get(std::string_view name) const {
    return reinterpret_cast<Function*>(Symbol(name));
  }

  const std::string& FileName() const { return fileName_; }

 private:
  void* Symbol(std::string_view name) const;

  std::string fileName_;
  void* handle_;
};

}  // namespace brask::platform::os_linux
