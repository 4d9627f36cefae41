#pragma once
// A small stand-in for the WMI scripting API, shaped after the calls the program makes:
// connect (server, namespace, user, password) -> services; ExecQuery (query, "WQL", flags) ->
// a forward-only sequence of objects; properties read by name as variants.
//
// Every failure is thrown as base::Error with a message that says what failed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brask::platform {

struct WmiNull {
  bool operator==(const WmiNull&) const = default;
};

// null, integers (every width and booleans widen to int64), text, arrays of bytes, and arrays
// of wider integers (an element that does not fit a byte keeps its value here).
using WmiValue =
    std::variant<WmiNull, int64_t, std::u16string, std::vector<uint8_t>, std::vector<int64_t>>;

inline constexpr int32_t kWbemFlagForwardOnly = 32;

// How long a query's next row may take where its caller sets no bound of its own. The queries
// run semisynchronously: they return at once and the rows come as the provider finds them.
inline constexpr std::chrono::milliseconds kWmiRowTimeout{20000};

class WmiObject {
 public:
  virtual ~WmiObject() = default;
  // A property by name; a name the class does not have is an error, as in WMI.
  virtual WmiValue Get(std::u16string_view name) const = 0;
  // Whether the object has a property of that name (a null one counts).
  virtual bool Has(std::u16string_view name) const = 0;
};

class WmiObjectSet {
 public:
  virtual ~WmiObjectSet() = default;
  // The next object, or null when there is none (the enumerator's S_FALSE); base::Error when
  // none came within `timeout` (WBEM_S_TIMEDOUT), as from a provider that does not answer.
  virtual std::unique_ptr<WmiObject> NextWithin(std::chrono::milliseconds timeout) = 0;
  std::unique_ptr<WmiObject> Next() { return NextWithin(kWmiRowTimeout); }
};

class WmiServices {
 public:
  virtual ~WmiServices() = default;
  virtual std::unique_ptr<WmiObjectSet> ExecQuery(std::u16string_view query,
                                                  std::u16string_view language, int32_t flags) = 0;
};

class WmiLocator {
 public:
  virtual ~WmiLocator() = default;
  virtual std::unique_ptr<WmiServices> ConnectServer(std::u16string_view server,
                                                     std::u16string_view nameSpace,
                                                     std::u16string_view user,
                                                     std::u16string_view password) = 0;
};

// The locator of this platform ("WbemScripting.SWbemLocator"), or the one a test put in place.
std::unique_ptr<WmiLocator> CreateWmiLocator();

using WmiLocatorFactory = std::function<std::unique_ptr<WmiLocator>()>;

// Puts a locator factory in place for as long as the object lives (tests).
class ScopedWmiLocator {
 public:
  explicit ScopedWmiLocator(WmiLocatorFactory factory);
  ~ScopedWmiLocator();
  ScopedWmiLocator(const ScopedWmiLocator&) = delete;
  ScopedWmiLocator& operator=(const ScopedWmiLocator&) = delete;

 private:
  WmiLocatorFactory previous_;
};

// The platform's own locator, without any test override.
std::unique_ptr<WmiLocator> CreateSystemWmiLocator();

// Asks `query` (WQL, forward only) of `nameSpace` on this machine and hands each object to
// `each`, all within `bound`: when a row has not come by then the query ends with base::Error
// (WBEM_S_TIMEDOUT).
void ForEachWmiObject(WmiLocator& locator, std::u16string_view nameSpace, std::u16string_view query,
                      std::chrono::milliseconds bound,
                      const std::function<void(const WmiObject&)>& each);

}  // namespace brask::platform
