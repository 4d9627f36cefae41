/*
 * Opens libcurl on demand, looks up its functions by name into one table, and runs the library's
 * global initialisation before handing that table out. A mutex covers the whole start, so callers
 * arriving together wait and then share the same table.
 */
#include "platform/linux/Curl.h"

#include <mutex>
#include <type_traits>

#include "base/Error.h"
#include "platform/linux/SharedLibrary.h"

namespace brask::platform::os_linux {

namespace {

template <typename Pointer>
void Bind(const SharedLibrary& library, Pointer& function, const char* name) {
  // The type comes from the table's field, so a symbol is looked up with the signature curl.h
  // declares.
  function = library.Get<std::remove_pointer_t<Pointer>>(name);
}

struct LoadedCurl {
  LoadedCurl() {
    CurlFunctions& f = functions;
    Bind(library, f.global_init, "curl_global_init");
    Bind(library, f.easy_init, "curl_easy_init");
    Bind(library, f.easy_cleanup, "curl_easy_cleanup");
    Bind(library, f.easy_setopt, "curl_easy_setopt");
    Bind(library, f.easy_perform, "curl_easy_perform");
    Bind(library, f.easy_getinfo, "curl_easy_getinfo");
    Bind(library, f.easy_strerror, "curl_easy_strerror");
    Bind(library, f.slist_append, "curl_slist_append");
    Bind(library, f.slist_free_all, "curl_slist_free_all");
    Bind(library, f.url, "curl_url");
    Bind(library, f.url_cleanup, "curl_url_cleanup");
    Bind(library, f.url_set, "curl_url_set");
    Bind(library, f.url_get, "curl_url_get");
    Bind(library, f.url_strerror, "curl_url_strerror");
    Bind(library, f.free, "curl_free");
  }
  // Initialised before the constructor body runs, so the library is already open at the first
  // Bind.
  SharedLibrary library{kCurlLibrary};
  CurlFunctions functions{};
};

}  // namespace

const CurlFunctions& Curl() {
  static std::mutex mutex;
  // Never unloaded: libcurl and its TLS library stay until the process ends.
  static const LoadedCurl* loaded = nullptr;
  const std::lock_guard lock(mutex);
  if (loaded == nullptr) {
    auto* fresh = new LoadedCurl;
    // Once per process, before the first handle.
    if (fresh->functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      delete fresh;
      throw base::Error(std::string("The library ") + kCurlLibrary + " cannot start");
    }
    // Set only after loading and initialisation succeed; if either fails, this stays null and the
    // next call starts afresh.
    loaded = fresh;
  }
  return loaded->functions;
}

}  // namespace brask::platform::os_linux
