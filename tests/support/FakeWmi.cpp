/*
 * Answers WMI calls from canned data, along the path the real calls take: the scope's factory
 * makes a locator, the locator makes services for a namespace, and a query there gives a set that
 * hands out objects one by one. Factory, locator and services share one FakeWmiState, which holds
 * both the answers and the log, and lock it for the length of a call. Sets and objects work on
 * their own copies and need no lock.
 */
#include "support/FakeWmi.h"

#include <thread>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/FirmwareTables.h"

namespace brask::test {

namespace {

// One row of a result. Names are compared without regard to ASCII case, so the map is walked
// instead of searched by key. An absent property makes Get throw, while Has lets a caller ask
// first.
class FakeObject final : public platform::WmiObject {
 public:
  explicit FakeObject(WmiProperties p) : p_(std::move(p)) {}
  platform::WmiValue Get(std::u16string_view name) const override {
    for (const auto& [k, v] : p_)
      if (base::EqualsIgnoreAsciiCase(k, name)) return v;
    throw base::Error("WMI property " + base::Utf16ToUtf8(name) + " not found (WBEM_E_NOT_FOUND)");
  }
  bool Has(std::u16string_view name) const override {
    for (const auto& [k, v] : p_)
      if (base::EqualsIgnoreAsciiCase(k, name)) return true;
    return false;
  }

 private:
  WmiProperties p_;
};

// The rows of one query, given in order; after the last, every further call returns null. A
// non-empty hangingQuery turns the set into one that never yields a row.
class FakeSet final : public platform::WmiObjectSet {
 public:
  explicit FakeSet(std::vector<WmiProperties> o, std::string hangingQuery = {})
      : o_(std::move(o)), hangingQuery_(std::move(hangingQuery)) {}
  std::unique_ptr<platform::WmiObject> NextWithin(std::chrono::milliseconds timeout) override {
    // The wait happens here and not in ExecQuery, so the state's lock is not held during it and
    // other threads can go on querying.
    if (!hangingQuery_.empty()) {
      // As WMI's enumerator of a provider that never answers: nothing until the timeout.
      std::this_thread::sleep_for(timeout);
      throw base::Error("The WMI query \"" + hangingQuery_ + "\" gave no result within " +
                        std::to_string(timeout.count()) + " ms (WBEM_S_TIMEDOUT)");
    }
    if (i_ >= o_.size()) return nullptr;
    return std::make_unique<FakeObject>(o_[i_++]);
  }

 private:
  std::vector<WmiProperties> o_;
  std::string hangingQuery_;
  size_t i_ = 0;
};

// The class a query names: the word after FROM.
std::u16string ClassOf(std::u16string_view query) {
  // "SELECT * FROM Win32_BIOS WHERE X" matches at 8, so the rest starts at 14 and ends before the
  // next blank. Writing the bound as i + 6 keeps a query shorter than six characters from wrapping
  // the unsigned size. Without a FROM the result is empty.
  for (size_t i = 0; i + 6 <= query.size(); ++i)
    if (base::EqualsIgnoreAsciiCase(query.substr(i, 6), u" FROM ")) {
      std::u16string_view rest = query.substr(i + 6);
      while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
      return std::u16string(rest.substr(0, rest.find(u' ')));
    }
  return {};
}

// Answers the queries of one namespace. The first rule that applies wins: hanging class,
// failQuery, denied namespace, canned classes, then the objects of the namespace.
class FakeServices final : public platform::WmiServices {
 public:
  FakeServices(std::shared_ptr<FakeWmiState> s, std::u16string ns)
      : s_(std::move(s)), ns_(std::move(ns)) {}
  std::unique_ptr<platform::WmiObjectSet> ExecQuery(std::u16string_view query,
                                                    std::u16string_view language,
                                                    int32_t flags) override {
    const std::lock_guard guard(s_->lock);
    // Logged before any failure is raised, so a test also sees the queries that failed.
    s_->queries.push_back({ns_, std::u16string(query), std::u16string(language), flags});
    for (const auto& hanging : s_->hangingClasses)
      if (base::EqualsIgnoreAsciiCase(ClassOf(query), hanging))
        return std::make_unique<FakeSet>(std::vector<WmiProperties>{}, base::Utf16ToUtf8(query));
    if (s_->failQuery) throw base::Error(*s_->failQuery);
    // The namespace is a plain map key here and in the lookups below, so its case must be the one
    // the test registered; class names may differ in case.
    if (const auto d = s_->denied.find(ns_); d != s_->denied.end())
      throw base::AccessDenied(d->second);
    // Once a namespace has canned classes, its entry in objects is no longer reached.
    if (const auto byClass = s_->classes.find(ns_); byClass != s_->classes.end()) {
      const std::u16string name = ClassOf(query);
      for (const auto& [className, objects] : byClass->second)
        if (base::EqualsIgnoreAsciiCase(className, name)) return std::make_unique<FakeSet>(objects);
      throw base::Error("WMI class " + base::Utf16ToUtf8(name) + " does not exist in " +
                        base::Utf16ToUtf8(ns_) + " (WBEM_E_INVALID_CLASS)");
    }
    // A namespace nobody set up is no error: it gives an empty set.
    const auto objects = s_->objects.find(ns_);
    return std::make_unique<FakeSet>(objects != s_->objects.end() ? objects->second
                                                                  : std::vector<WmiProperties>{});
  }

 private:
  std::shared_ptr<FakeWmiState> s_;
  std::u16string ns_;
};

class FakeLocator final : public platform::WmiLocator {
 public:
  explicit FakeLocator(std::shared_ptr<FakeWmiState> s) : s_(std::move(s)) {}
  std::unique_ptr<platform::WmiServices> ConnectServer(std::u16string_view server,
                                                       std::u16string_view ns,
                                                       std::u16string_view user,
                                                       std::u16string_view password) override {
    const std::lock_guard guard(s_->lock);
    // Refused connections are logged too, with the credentials they came with.
    s_->connects.push_back({std::u16string(server), std::u16string(ns), std::u16string(user),
                            std::u16string(password)});
    if (s_->failConnect) throw base::Error(*s_->failConnect);
    for (const auto& missing : s_->missingNamespaces)
      if (base::EqualsIgnoreAsciiCase(missing, ns))
        throw base::Error("WMI namespace " + base::Utf16ToUtf8(ns) +
                          " does not exist (WBEM_E_INVALID_NAMESPACE)");
    return std::make_unique<FakeServices>(s_, std::u16string(ns));
  }

 private:
  std::shared_ptr<FakeWmiState> s_;
};

}  // namespace

// The factory keeps its own shared pointer to the state, so locators and services stay usable on
// their own. It copies state_, which must therefore be declared before scope_.
FakeWmi::FakeWmi()
    : state_(std::make_shared<FakeWmiState>()),
      scope_([s = state_]() -> std::unique_ptr<platform::WmiLocator> {
        const std::lock_guard guard(s->lock);
        // Counted before the failure, so attempts that throw count as well.
        ++s->locatorsCreated;
        if (s->failCreate) throw base::Error(*s->failCreate);
        return std::make_unique<FakeLocator>(s);
      }) {}

FakeWmi& FakeWmi::Objects(std::u16string nameSpace, std::vector<WmiProperties> objects) {
  const std::lock_guard guard(state_->lock);
  // A second call for the same namespace replaces its objects and does not add to them.
  state_->objects[std::move(nameSpace)] = std::move(objects);
  return *this;
}

FakeWmi& FakeWmi::Class(std::u16string nameSpace, std::u16string className,
                        std::vector<WmiProperties> objects) {
  const std::lock_guard guard(state_->lock);
  state_->classes[std::move(nameSpace)][std::move(className)] = std::move(objects);
  return *this;
}

// Numbers go in as int64_t whatever their width, and the table as a byte vector.
WmiProperties RawTablesObject(const std::vector<uint8_t>& table, uint8_t major, uint8_t minor,
                              uint8_t dmiRevision) {
  return {{u"Used20CallingMethod", int64_t{0}},          {u"SMBIOSMajorVersion", int64_t{major}},
          {u"SMBIOSMinorVersion", int64_t{minor}},       {u"DmiRevision", int64_t{dmiRevision}},
          {u"Size", static_cast<int64_t>(table.size())}, {u"SMBiosData", table}};
}

// Has no version, revision or size properties: Has answers false for them and Get throws.
WmiProperties KernelTablesObject(const std::vector<uint8_t>& entryPoint,
                                 const std::vector<uint8_t>& table,
                                 const std::u16string& entryPointFile) {
  return {{u"Used20CallingMethod", int64_t{0}},
          {u"SMBiosData", table},
          {platform::kEntryPointProperty, entryPoint},
          {platform::kEntryPointFileProperty, entryPointFile}};
}

}  // namespace brask::test
