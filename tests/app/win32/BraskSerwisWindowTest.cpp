// The Win32 window over the form: the controls receive the form's texts, sit where the layout
// puts them, take the keyboard in the form's order, and turn clicks and page changes into the
// form's events.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/win32/BraskSerwisWindow.h"
#include "app/win32/StyleManager.h"
#include "base/Utf.h"
#include "delivery/LabelDelivery.h"
#include "graphics/GraphicsAdapters.h"
#include "label/LabelFile.h"
#include "label/LabelSummary.h"
#include "platform/Com.h"
#include "report/DetailReport.h"
#include "smbios/DumpFile.h"
#include "support/FakeWmi.h"
#include "support/Fixtures.h"

namespace brask::app::win32 {
namespace {

using test::FakeWmi;
using test::WmiProperties;

constexpr char kFixture[] = "Asus-UX307LA.bin";

class Collector final : public report::ReportSink {
 public:
  void AddLine(std::u16string_view line) override { lines.emplace_back(line); }
  std::vector<std::u16string> lines;
};

struct Pumped {
  bool closed = false;  // the window was asked to close (the message is left out)
};

// The window's message loop, as the program runs it, until `done` holds, the window is asked to
// close, or 30 s have passed.
template <typename Done>
Pumped PumpUntil(HWND window, Done done) {
  const DWORD start = ::GetTickCount();
  MSG message;
  while (!done() && ::GetTickCount() - start < 30000) {
    while (!done() && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_CLOSE && message.hwnd == window) return {true};
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::Sleep(10);
  }
  return {};
}

RECT RectIn(HWND control, HWND parent) {
  RECT rect;
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Every test runs in the system's look and in the Carbon style, whose button and edit boxes
// are made differently (owner-drawn button, flat frames).
class Window : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      const auto data = LoadStyleResource(::GetModuleHandleW(nullptr), L"Carbon");
      ASSERT_TRUE(data.has_value());
      look_.emplace(ParseStylePalette(*data));
    } else {
      look_.emplace(std::nullopt);
    }
    BRASK_REQUIRE_FIXTURES();
    const HWND probe =
        ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (probe == nullptr) GTEST_SKIP() << "no display for windows (run under Xvfb)";
    ::DestroyWindow(probe);

    data_ = smbios::LoadDumpFile(test::Fixture(kFixture));
    wmi_.Objects(u"root\\WMI",
                 {test::RawTablesObject(data_.SMBIOSTableData, data_.SMBIOSMajorVersion,
                                        data_.SMBIOSMinorVersion)});
    wmi_.Objects(u"root\\CIMV2", {WmiProperties{{u"Name", std::u16string(u"Karta Łódź")},
                                                {u"AdapterDACType", std::u16string(u"Internal")},
                                                {u"AdapterRAM", int64_t{4293918720}},
                                                {u"PNPDeviceID", std::u16string(u"PCI\\X")}}});
  }

  // The window as the program makes it, with the label files going to a folder of the test.
  std::unique_ptr<BraskSerwisWindow> Open(delivery::DeliverySources delivery = {}) {
    auto window = std::make_unique<BraskSerwisWindow>(
        ::GetModuleHandleW(nullptr), [this] { return (labels_.path() / "").u16string(); },
        std::move(delivery));
    window->ErrorTarget().onError = [this](std::u16string_view m) { errors_.emplace_back(m); };
    HandleEvent(window->ErrorTarget(), [&] { window->Form().FormCreate(); });
    window->Show(SW_SHOWNOACTIVATE);
    return window;
  }

  static std::u16string Text(const BraskSerwisWindow& w, std::u16string_view name) {
    return WindowText(w.Control(name));
  }

  platform::ComScope com_;
  std::optional<ScopedStyle> look_;
  smbios::TRawSMBIOSData data_;
  FakeWmi wmi_;
  test::TempDir labels_;
  std::vector<std::u16string> errors_;
};

TEST_P(Window, StartFillsTheThreeEditBoxes) {
  const auto window = Open();
  const smbios::TSmbiosReader reader(data_);
  EXPECT_EQ(Text(*window, u"EdProcesor"), label::ProcessorLine(reader));
  EXPECT_EQ(Text(*window, u"EdPamiec"), label::MemoryLine(reader));
  EXPECT_EQ(Text(*window, u"EdKartaGraficzna"), u"Karta graficzna: Karta Łódź");
  EXPECT_EQ(WindowText(window->Handle()), u"Brask Serwis");
  EXPECT_TRUE(errors_.empty());
}

TEST_P(Window, LaysTheFormOutAt96Dpi) {
  const auto window = Open();
  if (::GetDpiForWindow(window->Handle()) != 96) GTEST_SKIP() << "the display is not at 96 DPI";
  RECT client;
  ::GetClientRect(window->Handle(), &client);
  EXPECT_EQ(client.right, 710);
  EXPECT_EQ(client.bottom, 506);

  const HWND page = window->Control(u"TabSheet1");
  RECT pageClient;
  ::GetClientRect(page, &pageClient);
  const int width = pageClient.right, height = pageClient.bottom;
  const struct {
    std::u16string_view name;
    RECT expected;
  } cases[] = {
      {u"Label1", {3, 3, width - 3, 22}},
      {u"EdProcesor", {3, 28, width - 3, 55}},
      {u"Label2", {3, 61, width - 3, 80}},
      {u"EdPamiec", {3, 86, width - 3, 113}},
      {u"Label3", {3, 119, width - 3, 138}},
      {u"EdKartaGraficzna", {3, 144, width - 3, 171}},
      {u"BtnZapisz", {3, height - 48, width - 3, height - 3}},
  };
  for (const auto& c : cases) {
    const RECT r = RectIn(window->Control(c.name), page);
    EXPECT_TRUE(::EqualRect(&r, &c.expected))
        << std::string(c.name.begin(), c.name.end()) << ": " << r.left << "," << r.top << " "
        << r.right << "," << r.bottom;
  }
  // The disk line's caption and box only where the settings ask for it.
  EXPECT_FALSE(::IsWindowVisible(window->Control(u"Label4")));
  EXPECT_FALSE(::IsWindowVisible(window->Control(u"EdDysk")));
  // The memo fills the second page; the tab control everything below the 100-pixel banner.
  const RECT memo = RectIn(window->Control(u"Szczegoly"), window->Control(u"TabSheet2"));
  EXPECT_EQ(memo.right - memo.left, width);
  EXPECT_EQ(memo.bottom - memo.top, height);
  const RECT tabs = RectIn(window->Control(u"AMenu"), window->Handle());
  const RECT expectedTabs{0, 100, 710, 506};
  EXPECT_TRUE(::EqualRect(&tabs, &expectedTabs));
  EXPECT_EQ(window->Form().Image1.PictureSize().width, 710);
  EXPECT_EQ(window->Form().Image1.PictureSize().height, 100);
}

TEST_P(Window, TabKeyGoesButtonMemoryProcessorGraphicsCard) {
  const auto window = Open();
  const HWND tabs = window->Control(u"AMenu");
  std::vector<HWND> order;
  HWND at = tabs;
  for (int i = 0; i < 5; ++i)
    order.push_back(at = ::GetNextDlgTabItem(window->Handle(), at, FALSE));
  EXPECT_EQ(order, (std::vector<HWND>{window->Control(u"BtnZapisz"), window->Control(u"EdPamiec"),
                                      window->Control(u"EdProcesor"),
                                      window->Control(u"EdKartaGraficzna"), tabs}));
}

TEST_P(Window, OpeningTheSecondPageBuildsTheReportIntoTheMemo) {
  const auto window = Open();
  const HWND tabs = window->Control(u"AMenu");
  ::SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
  NMHDR change{tabs, 0, static_cast<UINT>(TCN_SELCHANGE)};
  ::SendMessageW(window->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));

  EXPECT_TRUE(::IsWindowVisible(window->Control(u"TabSheet2")));
  EXPECT_FALSE(::IsWindowVisible(window->Control(u"TabSheet1")));
  Collector expected;
  report::BuildDetailReport(expected, [] { return graphics::GraphicsCardDetails(); });
  // This machine's checks, read on the form's worker, come after the adapters: the rest is the
  // core's report.
  std::vector<std::u16string> shown = window->Form().Szczegoly.Lines();
  const auto checks = std::find(shown.begin(), shown.end(), u"PC Checks");
  ASSERT_NE(checks, shown.end());
  shown.erase(checks, std::find(checks, shown.end(), u"BIOS Language Information"));
  EXPECT_EQ(shown, expected.lines);
  // The adapter's block, its empty fifth line, the empty line after the text and the separator.
  EXPECT_NE(Text(*window, u"Szczegoly")
                .find(u"AdapterRAM: 4293918720\r\nPNPDeviceID: PCI\\X\r\n\r\n\r\n \r\n"),
            std::u16string::npos);
  EXPECT_TRUE(errors_.empty());
}

TEST_P(Window, ButtonWritesTheTypedLinesAndClosesTheWindow) {
  const auto window = Open();
  const std::vector<std::u16string> typed = {u"Procesor: ręcznie", u"", u"Karta: żadna"};
  ::SetWindowTextW(window->Control(u"EdProcesor"),
                   reinterpret_cast<const wchar_t*>(typed[0].c_str()));
  ::SetWindowTextW(window->Control(u"EdPamiec"), L"");
  ::SetWindowTextW(window->Control(u"EdKartaGraficzna"),
                   reinterpret_cast<const wchar_t*>(typed[2].c_str()));
  ::SendMessageW(window->Control(u"BtnZapisz"), BM_CLICK, 0, 0);

  // The delivery (here none asked for) ends on the worker: its end closes the window.
  EXPECT_TRUE(PumpUntil(window->Handle(), [] { return false; }).closed);
  EXPECT_TRUE(errors_.empty());
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(labels_.path()))
    files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  std::ifstream in(files[0], std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), label::EncodeLabelFile(typed));
}

// With a server in the settings the click returns at once: the button says it is sending while
// the send runs on its own thread, and its end comes back as a message to the window: the
// failure's box names the server, the OCS document stays beside the label and the GLPI file,
// and the window closes.
TEST_P(Window, SendRunsBesideTheWindowAndItsFailureKeepsTheDocument) {
  const std::filesystem::path ini = labels_.path() / "BraskSerwis.ini";
  const std::string server = "http://127.0.0.1:1/ocsinventory";  // nobody listens there
  std::ofstream(ini, std::ios::binary)
      << "[Inventory]\r\nServer=" << server << "\r\nFiles=glpi\r\n";
  const auto folder = labels_.path() / "Komputery";
  auto window = std::make_unique<BraskSerwisWindow>(
      ::GetModuleHandleW(nullptr), [&] { return (folder / "").u16string(); },
      delivery::DeliverySources{[&] { return delivery::ReadInventorySettings(ini); }});
  window->ErrorTarget().onError = [this](std::u16string_view m) { errors_.emplace_back(m); };
  HandleEvent(window->ErrorTarget(), [&] { window->Form().FormCreate(); });
  window->Show(SW_SHOWNOACTIVATE);

  ::SendMessageW(window->Control(u"BtnZapisz"), BM_CLICK, 0, 0);
  ASSERT_TRUE(errors_.empty()) << base::Utf16ToUtf8(errors_[0]);
  EXPECT_EQ(Text(*window, u"BtnZapisz"), kReadingText);
  EXPECT_FALSE(::IsWindowEnabled(window->Control(u"BtnZapisz")));

  // The window's message loop: the worker's step comes back as a message, then its end.
  ASSERT_FALSE(PumpUntil(window->Handle(), [&] {
                 return Text(*window, u"BtnZapisz") == kSendingText;
               }).closed);
  // Stops at the failure's box: the close that follows it stays queued for the check below.
  ASSERT_FALSE(PumpUntil(window->Handle(), [&] { return !errors_.empty(); }).closed)
      << "closed before the failure was shown";
  ASSERT_EQ(errors_.size(), 1u);
  const std::string shown = base::Utf16ToUtf8(errors_[0]);
  EXPECT_NE(shown.find(server), std::string::npos) << shown;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().extension().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".json", ".txt", ".xml"}));
  EXPECT_TRUE(PumpUntil(window->Handle(), [] { return false; }).closed);
}

// [Label] Disk = yes: the fourth caption and box show below the graphics card's, the box with the
// line's start until the disks are read; the line as it stands is the label file's fourth.
TEST_P(Window, TheDiskLineWhereTheSettingsAskForIt) {
  const std::filesystem::path ini = labels_.path() / "BraskSerwis.ini";
  std::ofstream(ini, std::ios::binary) << "[Label]\r\nDisk = yes\r\n";
  const auto window = Open({[&] { return delivery::ReadInventorySettings(ini); }});
  const HWND page = window->Control(u"TabSheet1");
  RECT pageClient;
  ::GetClientRect(page, &pageClient);
  const int width = pageClient.right;
  const RECT caption = RectIn(window->Control(u"Label4"), page);
  const RECT box = RectIn(window->Control(u"EdDysk"), page);
  const RECT expectedCaption{3, 177, width - 3, 196}, expectedBox{3, 202, width - 3, 229};
  EXPECT_TRUE(::IsWindowVisible(window->Control(u"Label4")));
  EXPECT_TRUE(::IsWindowVisible(window->Control(u"EdDysk")));
  EXPECT_TRUE(::EqualRect(&caption, &expectedCaption));
  EXPECT_TRUE(::EqualRect(&box, &expectedBox));
  EXPECT_EQ(Text(*window, u"Label4"), u"Dysk:");
  EXPECT_TRUE(Text(*window, u"EdDysk").starts_with(u"Dysk: "))
      << base::Utf16ToUtf8(Text(*window, u"EdDysk"));

  ::SetWindowTextW(window->Control(u"EdDysk"), L"Dysk: SSD 256 GB SATA");
  ::SendMessageW(window->Control(u"BtnZapisz"), BM_CLICK, 0, 0);
  EXPECT_TRUE(PumpUntil(window->Handle(), [] { return false; }).closed);
  EXPECT_TRUE(errors_.empty());
  std::vector<std::filesystem::path> labels;
  for (const auto& e : std::filesystem::directory_iterator(labels_.path()))
    if (e.path().extension() == ".txt") labels.push_back(e.path());
  ASSERT_EQ(labels.size(), 1u);
  std::ifstream in(labels[0], std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_TRUE(bytes.ends_with("\r\nDysk: SSD 256 GB SATA\r\n")) << bytes;
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4);
}

TEST_P(Window, ErrorAtStartIsShownAndTheWindowStillOpens) {
  wmi_.state().failConnect = "Cannot connect to WMI namespace root\\WMI: access denied";
  const auto window = Open();
  EXPECT_EQ(errors_, std::vector<std::u16string>{
                         u"Cannot connect to WMI namespace root\\WMI: access denied"});
  EXPECT_TRUE(::IsWindowVisible(window->Handle()));
  EXPECT_EQ(Text(*window, u"EdProcesor"), u"");
  EXPECT_TRUE(::IsWindowEnabled(window->Control(u"BtnZapisz")));
}

INSTANTIATE_TEST_SUITE_P(Looks, Window, testing::Bool(),
                         [](const auto& info) { return info.param ? "Carbon" : "System"; });

}  // namespace
}  // namespace brask::app::win32
