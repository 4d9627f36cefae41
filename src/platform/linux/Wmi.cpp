/*
 * Answers WMI queries on Linux from a table of classes, LinuxWmiClasses(), each with a namespace,
 * a property list and an enumerate function. Control runs from the locator, which checks server
 * and namespace, to the services object, which parses a query and enumerates the class, and on to
 * a set that hands out its objects one by one. SystemFiles is passed down the same way and reaches
 * enumerate. Names are compared without regard to ASCII case, and requests that cannot be met
 * throw base::Error, mostly with the WBEM code in the text.
 */
#include "platform/linux/Wmi.h"

#include <algorithm>
#include <cctype>

#include "base/Error.h"
#include "base/Utf.h"

namespace brask::platform::os_linux {

namespace {

std::string Narrow(std::u16string_view text) {
  return base::Utf16ToUtf8(text);
}

// Strips spaces and tabs only; a line break stays. Text of nothing but blanks gives an empty
// string, which ParseQuery relies on to find missing parts.
std::u16string Trim(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == u' ' || text[b] == u'\t')) ++b;
  while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t')) --e;
  return std::u16string(text.substr(b, e - b));
}

// Finds `word` as a whole keyword, ignoring ASCII case; npos when absent.
size_t FindKeyword(std::u16string_view text, std::u16string_view word) {
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (!base::EqualsIgnoreAsciiCase(text.substr(i, word.size()), word)) continue;
    // The blanks on both sides keep a property name from passing as the keyword: in "SELECT
    // FromDate FROM X" the match at 7 fails because 'D' follows, and the one at 16 is taken.
    const bool startOk = i == 0 || text[i - 1] == u' ' || text[i - 1] == u'\t';
    const size_t end = i + word.size();
    const bool endOk = end == text.size() || text[end] == u' ' || text[end] == u'\t';
    if (startOk && endOk) return i;
  }
  return std::u16string_view::npos;
}

// With `all` set, `properties` stays empty and ExecQuery takes the class's own list instead.
struct ParsedQuery {
  bool all = false;
  std::vector<std::u16string> properties;
  std::u16string className;
};

// The one query form the program sends: SELECT <* | name,name...> FROM <class>.
ParsedQuery ParseQuery(std::u16string_view query) {
  const std::u16string text = Trim(query);
  const auto invalid = [&] {
    return base::Error("WMI query \"" + Narrow(query) + "\" is not valid (WBEM_E_INVALID_QUERY)");
  };
  if (text.size() < 6 ||
      !base::EqualsIgnoreAsciiCase(std::u16string_view(text).substr(0, 6), u"SELECT"))
    throw invalid();
  const size_t from = FindKeyword(text, u"FROM");
  if (from == std::u16string::npos) throw invalid();
  ParsedQuery parsed;
  // The subtraction cannot wrap: the text begins with SELECT and FROM needs a blank before it, so
  // `from` is at least 7.
  const std::u16string list = Trim(std::u16string_view(text).substr(6, from - 6));
  parsed.className = Trim(std::u16string_view(text).substr(from + 4));
  // The space test also turns away whatever follows the class name, such as a WHERE clause, rather
  // than ignoring it.
  if (list.empty() || parsed.className.empty() ||
      parsed.className.find(u' ') != std::u16string::npos)
    throw invalid();
  if (list == u"*") {
    parsed.all = true;
    return parsed;
  }
  size_t start = 0;
  // `<=` lets a trailing comma be seen: for "Name," the second round starts at 5, the list's size,
  // finds an empty name and throws. For "Name" start becomes 5, past the size of 4, and the loop
  // ends.
  while (start <= list.size()) {
    size_t comma = list.find(u',', start);
    if (comma == std::u16string::npos) comma = list.size();
    std::u16string name = Trim(std::u16string_view(list).substr(start, comma - start));
    if (name.empty()) throw invalid();
    parsed.properties.push_back(std::move(name));
    start = comma + 1;
  }
  return parsed;
}

class LinuxObject final : public WmiObject {
 public:
  LinuxObject(std::u16string className, WmiPropertyMap values)
      : className_(std::move(className)), values_(std::move(values)) {}
  // A property the query did not select was removed by ExecQuery, so asking for it throws just as
  // for an unknown one. Has tells beforehand without throwing.
  WmiValue Get(std::u16string_view name) const override {
    for (const auto& [key, value] : values_)
      if (base::EqualsIgnoreAsciiCase(key, name)) return value;
    throw base::Error("WMI property " + Narrow(name) + " of " + Narrow(className_) +
                      " not found (WBEM_E_NOT_FOUND)");
  }
  bool Has(std::u16string_view name) const override {
    return std::any_of(values_.begin(), values_.end(), [&](const auto& entry) {
      return base::EqualsIgnoreAsciiCase(entry.first, name);
    });
  }

 private:
  std::u16string className_;
  WmiPropertyMap values_;
};

class LinuxObjectSet final : public WmiObjectSet {
 public:
  LinuxObjectSet(std::u16string className, std::vector<WmiPropertyMap> objects)
      : className_(std::move(className)), objects_(std::move(objects)) {}
  // The objects are listed whole by ExecQuery: the next one is always there at once.
  std::unique_ptr<WmiObject> NextWithin(std::chrono::milliseconds /*timeout*/) override {
    // Null means the set is used up, not that the time ran out. Each object is moved out, so the
    // set can be walked only once.
    if (next_ >= objects_.size()) return nullptr;
    return std::make_unique<LinuxObject>(className_, std::move(objects_[next_++]));
  }

 private:
  std::u16string className_;
  std::vector<WmiPropertyMap> objects_;
  size_t next_ = 0;
};

class LinuxServices final : public WmiServices {
 public:
  LinuxServices(SystemFiles files, std::u16string nameSpace)
      : files_(std::move(files)), nameSpace_(std::move(nameSpace)) {}

  std::unique_ptr<WmiObjectSet> ExecQuery(std::u16string_view query, std::u16string_view language,
                                          int32_t /*flags*/) override {
    if (!base::EqualsIgnoreAsciiCase(language, u"WQL"))
      throw base::Error("WMI query language " + Narrow(language) +
                        " is not supported (WBEM_E_INVALID_QUERY_TYPE)");
    // Query, class and property names are all checked before enumerate runs, so a bad query costs
    // no reading of the system.
    const ParsedQuery parsed = ParseQuery(query);
    const LinuxWmiClass* cls = nullptr;
    for (const LinuxWmiClass* candidate : LinuxWmiClasses())
      if (base::EqualsIgnoreAsciiCase(candidate->nameSpace, nameSpace_) &&
          base::EqualsIgnoreAsciiCase(candidate->className, parsed.className))
        cls = candidate;
    if (cls == nullptr)
      throw base::Error("WMI class " + Narrow(parsed.className) + " does not exist in namespace " +
                        Narrow(nameSpace_) + " (WBEM_E_INVALID_CLASS)");
    // For * this is the class's full list, so the filter below also drops anything enumerate
    // returns that the class does not declare.
    std::vector<std::u16string> selected = parsed.all ? cls->properties : parsed.properties;
    for (const auto& name : selected) {
      const bool known =
          std::any_of(cls->properties.begin(), cls->properties.end(),
                      [&](const auto& p) { return base::EqualsIgnoreAsciiCase(p, name); });
      if (!known)
        throw base::Error("WMI class " + Narrow(cls->className) + " has no property " +
                          Narrow(name) + " (WBEM_E_INVALID_QUERY)");
    }
    // Runs anew for each query; nothing is kept from an earlier one.
    std::vector<WmiPropertyMap> objects = cls->enumerate(files_);
    // Like WMI, an object carries only the properties the query selected.
    for (auto& object : objects) {
      WmiPropertyMap kept;
      for (const auto& name : selected)
        for (auto& [key, value] : object)
          if (base::EqualsIgnoreAsciiCase(key, name)) kept[key] = value;
      object = std::move(kept);
    }
    return std::make_unique<LinuxObjectSet>(cls->className, std::move(objects));
  }

 private:
  SystemFiles files_;
  std::u16string nameSpace_;
};

class LinuxLocator final : public WmiLocator {
 public:
  explicit LinuxLocator(SystemFiles files) : files_(std::move(files)) {}

  std::unique_ptr<WmiServices> ConnectServer(std::u16string_view server,
                                             std::u16string_view nameSpace,
                                             std::u16string_view /*user*/,
                                             std::u16string_view /*password*/) override {
    // Empty, "localhost" and "." mean this machine; any other name is refused, even this machine's
    // own host name. User and password are ignored.
    if (!server.empty() && !base::EqualsIgnoreAsciiCase(server, u"localhost") && server != u".")
      throw base::Error("Cannot connect to \"" + Narrow(server) +
                        "\": remote connections are only available on Windows");
    const auto& classes = LinuxWmiClasses();
    // There is no separate list of namespaces: one exists when at least one class in the table
    // names it.
    const bool known = std::any_of(classes.begin(), classes.end(), [&](const LinuxWmiClass* c) {
      return base::EqualsIgnoreAsciiCase(c->nameSpace, nameSpace);
    });
    if (!known)
      throw base::Error("WMI namespace " + Narrow(nameSpace) +
                        " does not exist (WBEM_E_INVALID_NAMESPACE)");
    // The services object gets its own copy of files_, so the locator can connect again and need
    // not outlive it.
    return std::make_unique<LinuxServices>(files_, std::u16string(nameSpace));
  }

 private:
  SystemFiles files_;
};

}  // namespace

std::unique_ptr<WmiLocator> CreateLinuxWmiLocator(SystemFiles files) {
  return std::make_unique<LinuxLocator>(std::move(files));
}

// Replaces only the sysfs root and the PCI ID database; the other members of SystemFiles keep
// their defaults.
std::unique_ptr<WmiLocator> CreateLinuxWmiLocator(std::filesystem::path sysRoot,
                                                  std::filesystem::path pciIds) {
  SystemFiles files;
  files.sys = std::move(sysRoot);
  files.pciIds = std::move(pciIds);
  return CreateLinuxWmiLocator(std::move(files));
}

}  // namespace brask::platform::os_linux

namespace brask::platform {

// The locator for the running system: SystemFiles with nothing replaced.
std::unique_ptr<WmiLocator> CreateSystemWmiLocator() {
  return os_linux::CreateLinuxWmiLocator(os_linux::SystemFiles{});
}

}  // namespace brask::platform
