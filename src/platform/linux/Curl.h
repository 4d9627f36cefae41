#pragma once
// libcurl, loaded at its first use (a send, or reading a server's address) rather than at the
// program's start: every other command then never loads it nor its TLS libraries. <curl/curl.h>
// gives the types and constants only; every call goes through these pointers.
#include <curl/curl.h>

namespace brask::platform::os_linux {

struct CurlFunctions {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_url) url;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_strerror) url_strerror;
  decltype(&curl_free) free;
};

// The library's name as the loader finds it: Debian's libcurl4 (any of its TLS flavours).
inline constexpr char kCurlLibrary[] = "libcurl.so.4";

// libcurl's functions, the library opened and initialised on the first call (thread-safe) and
// kept for the process. base::Error naming the library when it cannot be loaded or lacks one of
// them; the next call tries again.
const CurlFunctions& Curl();

}  // namespace brask::platform::os_linux
