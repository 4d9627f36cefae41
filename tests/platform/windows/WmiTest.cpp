// The WMI stand-in over COM, against the system's own WMI (Wine's, in CI): the adapter query of
// the label, the SMBIOS read where the provider holds no table, and errors that say what
// failed.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "base/Error.h"
#include "base/Utf.h"
#include "platform/Com.h"
#include "platform/Wmi.h"
#include "platform/windows/ComError.h"
#include "smbios/uSmbiosReader.h"

namespace brask::platform {
namespace {

// Wine's ntdll exports wine_get_version and the one of Windows does not. The module is loaded in
// every process, so looking up its handle is enough and there is no reference to release.
bool UnderWine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Turns an action's failure into text that can be searched. Only base::Error is caught; another
// exception type goes on to the test framework as a failure. When nothing is thrown, the returned
// text holds none of the parts the callers look for, so their search fails and prints it.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const base::Error& e) {
    return e.what();
  }
  return "(no error)";
}

// Keeps COM initialised around each test body. The member is built before the body runs and
// destroyed after it, so locators, services and rows that are locals of the body are released
// while COM is still up.
class SystemWmi : public testing::Test {
 protected:
  ComScope com_;
};

TEST_F(SystemWmi, ListsTheVideoControllersWithTheLabelsProperties) {
  auto services = CreateSystemWmiLocator()->ConnectServer(u"localhost", u"root\\CIMV2", u"", u"");
  auto rows = services->ExecQuery(
      u"SELECT Name,AdapterDACType,AdapterRAM,PNPDeviceID  FROM Win32_VideoController", u"WQL",
      kWbemFlagForwardOnly);
  int adapters = 0;
  // An empty result from Next ends the rows. The query is forward-only, so this single pass is the
  // only reading of them.
  while (auto adapter = rows->Next()) {
    ++adapters;
    // The query and the later Get spell it "Name": the lookup must ignore case.
    EXPECT_TRUE(adapter->Has(u"name"));
    EXPECT_FALSE(adapter->Has(u"NoSuchProperty"));
    const WmiValue name = adapter->Get(u"Name");
    ASSERT_TRUE(std::holds_alternative<std::u16string>(name));
    EXPECT_FALSE(std::get<std::u16string>(name).empty());
    const WmiValue pnp = adapter->Get(u"PNPDeviceID");
    EXPECT_TRUE(std::holds_alternative<std::u16string>(pnp) ||
                std::holds_alternative<WmiNull>(pnp));
    // A uint32: never negative, even for a card of 2 GB and more.
    const WmiValue ram = adapter->Get(u"AdapterRAM");
    // The value arrives as int64_t, which holds the whole uint32 range. 2 GB is 2147483648, one
    // more than a signed 32-bit integer can hold, and would show up as negative if the sign were
    // kept.
    if (const auto* bytes = std::get_if<int64_t>(&ram)) {
      EXPECT_GE(*bytes, 0);
      EXPECT_LE(*bytes, int64_t{0xFFFFFFFF});
    } else {
      EXPECT_TRUE(std::holds_alternative<WmiNull>(ram));
    }
  }
  // Without this an empty result would skip the loop and the test would pass having checked
  // nothing.
  EXPECT_GE(adapters, 1);
}

TEST_F(SystemWmi, FailuresSayWhatFailedAndTheWmiCode) {
  const auto locator = CreateSystemWmiLocator();
  // Each action has to end in an error whose message contains all the expected parts; the rest of
  // the wording is left open. The actions capture the locator by reference, so it must outlive the
  // table.
  const struct {
    const char* what;
    std::function<void()> action;
    std::vector<std::string> expected;
  } cases[] = {
      {"unknown namespace",
       [&] { locator->ConnectServer(u"localhost", u"root\\NoSuchPlace", u"", u""); },
       {"Connecting to the WMI namespace root\\NoSuchPlace on localhost failed",
        "WBEM_E_INVALID_NAMESPACE", "0x8004100E"}},
      {"malformed query",
       [&] {
         // The namespace is valid, so connecting succeeds and the error can only come from the
         // query. No row is fetched here: ExecQuery itself has to report the failure, not a later
         // Next.
         locator->ConnectServer(u"localhost", u"root\\CIMV2", u"", u"")
             ->ExecQuery(u"SELEC * FROM x", u"WQL", kWbemFlagForwardOnly);
       },
       {"The WMI query \"SELEC * FROM x\" in root\\CIMV2 failed", "WBEM_E_INVALID_QUERY",
        "0x80041017"}},
      {"unknown query language",
       [&] {
         locator->ConnectServer(u"localhost", u"root\\CIMV2", u"", u"")
             ->ExecQuery(u"SELECT * FROM Win32_VideoController", u"XQL", kWbemFlagForwardOnly);
       },
       {"WBEM_E_INVALID_QUERY_TYPE"}},
      {"unknown property",
       [&] {
         auto rows =
             locator->ConnectServer(u"localhost", u"root\\CIMV2", u"", u"")
                 ->ExecQuery(u"SELECT * FROM Win32_VideoController", u"WQL", kWbemFlagForwardOnly);
         // A row is needed before a property can be missing from it. The assertion leaves only
         // this lambda; MessageOf then reports no error and the search below fails as well.
         auto row = rows->Next();
         ASSERT_TRUE(row);
         row->Get(u"NoSuchProperty");
       },
       {"Reading the WMI property NoSuchProperty of Win32_VideoController failed",
        "WBEM_E_NOT_FOUND"}},
  };
  for (const auto& c : cases) {
    const std::string message = MessageOf(c.action);
    for (const auto& part : c.expected)
      EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
  }
}

// Deliberately not a SystemWmi test: without that fixture no ComScope exists and the thread's COM
// is uninitialised. This also relies on earlier tests on the same thread having balanced their
// initialisations.
TEST(SystemWmiWithoutCom, TheLocatorFailsWithTheReason) {
  const std::string message = MessageOf([] { CreateSystemWmiLocator(); });
  EXPECT_NE(message.find("Creating the WMI locator failed"), std::string::npos) << message;
  EXPECT_NE(message.find("0x800401F0"), std::string::npos) << message;  // CO_E_NOTINITIALIZED
}

// Wine's MSSmBios_RawSMBiosTables has one instance with SMBiosData alone, null where the
// system shows no table (as here): the reader holds no table, as for a machine without one.
TEST_F(SystemWmi, ReaderIsEmptyWhereTheProviderHoldsNoTable) {
  // Elsewhere the system may well supply a table, and the expectations of an empty reader would
  // not apply.
  if (!UnderWine()) GTEST_SKIP() << "only Wine's provider lacks the table";
  const smbios::TSmbiosReader reader(true);
  EXPECT_EQ(reader.RawData().Length, 0u);
  EXPECT_TRUE(reader.RawData().SMBIOSTableData.empty());
  EXPECT_TRUE(reader.SMBiosTablesList().empty());
  EXPECT_EQ(reader.SmbiosVersion(), u"0.0");
}

// The first two codes must come out with their symbolic names, the others at least with their
// number. The first part has no closing bracket, so more text may follow the code inside the
// brackets.
TEST(HresultText, NamesWmiCodesAndKeepsTheSystemsText) {
  const struct {
    HRESULT hr;
    std::string expectedPart;
  } cases[] = {
      {static_cast<HRESULT>(0x80041002), "WBEM_E_NOT_FOUND (0x80041002"},
      {static_cast<HRESULT>(0x8004100E), "WBEM_E_INVALID_NAMESPACE"},
      {E_ACCESSDENIED, "(0x80070005)"},
      {static_cast<HRESULT>(0xA0001234), "0xA0001234"},
  };
  for (const auto& c : cases) {
    const std::string text = os_windows::DescribeHresult(c.hr);
    EXPECT_NE(text.find(c.expectedPart), std::string::npos) << text;
  }
  // The system's own words come first for a code it knows.
  EXPECT_GT(os_windows::DescribeHresult(E_ACCESSDENIED).find(" (0x80070005)"), 0u);
}

}  // namespace
}  // namespace brask::platform
