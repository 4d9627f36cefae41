#pragma once
// A WMI locator for tests: canned objects per namespace, failures on demand, and a log of
// every call with its arguments. Safe to call from several threads at once: a window asks WMI
// for its label lines while its worker asks it for the machine's facts.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Wmi.h"

namespace brask::test {

using WmiProperties = std::map<std::u16string, platform::WmiValue>;

struct FakeWmiState {
  // Held by every call of the fake. A test sets the fields up before anything calls, and reads
  // the logs once nothing does any more.
  std::mutex lock;
  struct Connect {
    std::u16string server, nameSpace, user, password;
  };
  struct Query {
    std::u16string nameSpace, query, language;
    int32_t flags = 0;
  };
  std::vector<Connect> connects;
  std::vector<Query> queries;
  int locatorsCreated = 0;

  std::map<std::u16string, std::vector<WmiProperties>> objects;  // by namespace
  // By namespace and class: a namespace listed here answers only queries of its classes, and
  // one of another class fails as WMI's WBEM_E_INVALID_CLASS does.
  std::map<std::u16string, std::map<std::u16string, std::vector<WmiProperties>>> classes;
  // Namespaces this system does not have: connecting fails (WBEM_E_INVALID_NAMESPACE).
  std::vector<std::u16string> missingNamespaces;
  std::optional<std::string> failCreate, failConnect, failQuery;
  // By namespace: queries there fail for lack of rights (base::AccessDenied) with this message,
  // as the Linux tables do for a user.
  std::map<std::u16string, std::string> denied;
  // Classes whose provider never answers: a query returns at once, as Windows' semisynchronous
  // queries do, and its first row times out after the timeout it is asked for.
  std::vector<std::u16string> hangingClasses;
};

class FakeWmi {
 public:
  FakeWmi();
  FakeWmiState& state() { return *state_; }
  // Objects answered for every query in `nameSpace` (root\WMI, root\CIMV2).
  FakeWmi& Objects(std::u16string nameSpace, std::vector<WmiProperties> objects);
  // Objects answered for queries FROM `className` in `nameSpace` (root\CIMV2 holds many).
  FakeWmi& Class(std::u16string nameSpace, std::u16string className,
                 std::vector<WmiProperties> objects);

 private:
  std::shared_ptr<FakeWmiState> state_;
  platform::ScopedWmiLocator scope_;
};

// A raw-tables instance as Windows gives it.
WmiProperties RawTablesObject(const std::vector<uint8_t>& table, uint8_t major, uint8_t minor,
                              uint8_t dmiRevision = 0);

// A raw-tables instance as the Linux stand-in gives it: the kernel's files as they are.
WmiProperties KernelTablesObject(
    const std::vector<uint8_t>& entryPoint, const std::vector<uint8_t>& table,
    const std::u16string& entryPointFile = u"/sys/firmware/dmi/tables/smbios_entry_point");

}  // namespace brask::test
