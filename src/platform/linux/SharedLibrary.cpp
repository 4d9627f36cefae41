/*
 * Wraps dlopen, dlsym and dlclose in an object that owns the handle, turning each loader failure
 * into a base::Error with dlerror's text.
 */
#include "platform/linux/SharedLibrary.h"

#include <dlfcn.h>

#include "base/Error.h"

namespace brask::platform::os_linux {

namespace {

std::string LoaderReason() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

// dlopen reads the member, not the moved-from parameter, so fileName_ must stay declared before
// handle_. When this throws, the destructor does not run and dlclose gets no null handle.
SharedLibrary::SharedLibrary(std::string fileName)
    : fileName_(std::move(fileName)), handle_(dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr)
    throw base::Error("Cannot load the library " + fileName_ + ": " + LoaderReason());
}

SharedLibrary::~SharedLibrary() {
  dlclose(handle_);
}

void* SharedLibrary::Symbol(std::string_view name) const {
  const std::string symbol(name);
  dlerror();  // clears an older failure, so that a null symbol is told from a failed lookup
  void* address = dlsym(handle_, symbol.c_str());
  if (address == nullptr)
    throw base::Error("The library " + fileName_ + " has no function " + symbol + ": " +
                      LoaderReason());
  return address;
}

}  // namespace brask::platform::os_linux
