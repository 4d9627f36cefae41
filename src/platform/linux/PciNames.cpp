#include "platform/linux/PciNames.h"

// libpci's header declares C functions without saying so.
extern "C" {
#include <pci/pci.h>
}

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "base/Error.h"
#include "platform/linux/SharedLibrary.h"

namespace brask::platform::os_linux {

namespace {

// libpci, opened at the first lookup of a name: a command that shows no graphics adapter (a
// table from a file, the help) never loads it, nor the libraries it brings (libudev).
struct Libpci {
  SharedLibrary library{"libpci.so.3"};
  decltype(&pci_alloc) alloc = library.Get<decltype(pci_alloc)>("pci_alloc");
  decltype(&pci_cleanup) cleanup = library.Get<decltype(pci_cleanup)>("pci_cleanup");
  decltype(&pci_set_param) setParam = library.Get<decltype(pci_set_param)>("pci_set_param");
  decltype(&pci_set_name_list_path) setNameListPath =
      library.Get<decltype(pci_set_name_list_path)>("pci_set_name_list_path");
  decltype(&pci_load_name_list) loadNameList =
      library.Get<decltype(pci_load_name_list)>("pci_load_name_list");
  decltype(&pci_free_name_list) freeNameList =
      library.Get<decltype(pci_free_name_list)>("pci_free_name_list");
  decltype(&pci_lookup_name) lookupName = library.Get<decltype(pci_lookup_name)>("pci_lookup_name");
};

// Loaded once and kept for the process; base::Error naming the library when it cannot be.
const Libpci& TheLibpci() {
  static const Libpci libpci;
  return libpci;
}

// libpci reports an error it cannot go on from by calling the access's error handler, which must
// not return ("write error message and quit"). A C++ exception must not unwind through libpci's
// C frames either: it would skip libpci's own clean-up, and is undefined. So the handler keeps
// the message and jumps back to the guarded call below, which turns it into an outcome.
struct LibpciFailure {
  std::jmp_buf jump;
  char message[256] = "";
};

thread_local LibpciFailure* tFailure = nullptr;

void Quiet(char*, ...) {}

// The GNU spelling: clang takes it as part of the type that libpci's error pointer has.
__attribute__((noreturn)) void JumpBack(char* format, ...) {
  // Unreachable: every libpci call that can fail runs through Guarded.
  if (tFailure == nullptr) std::abort();
  va_list args;
  va_start(args, format);
  std::vsnprintf(tFailure->message, sizeof tFailure->message, format, args);
  va_end(args);
  std::longjmp(tFailure->jump, 1);
}

// Runs `call`, which calls libpci. False, with libpci's message in `failure`, when libpci gave
// up. Between here and the handler lie only this frame, `call` and libpci's C frames, none with
// anything to destroy, so the jump skips no clean-up that an exception would have run.
template <typename Call>
bool Guarded(LibpciFailure& failure, const Call& call) {
  LibpciFailure* const outer = tFailure;
  tFailure = &failure;
  if (setjmp(failure.jump) != 0) {
    tFailure = outer;
    return false;
  }
  call();
  tFailure = outer;
  return true;
}

std::string Trimmed(const char* message) {
  std::string text = message;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

PciNames::PciNames(const std::filesystem::path& database)
    : access_(TheLibpci().alloc()), database_(database.native()) {
  if (access_ == nullptr)
    throw base::Error("Cannot look up PCI device names: libpci has no memory");
  // Without handlers libpci would call through null pointers.
  access_->error = &JumpBack;
  access_->warning = &Quiet;
  access_->debug = &Quiet;
  // Names from pci.ids alone, the same on every machine with the same database.
  TheLibpci().setParam(access_, const_cast<char*>("hwdb.disable"), const_cast<char*>("1"));
  if (!database_.empty()) TheLibpci().setNameListPath(access_, database_.data(), 0);
}

PciNames::~PciNames() {
  TheLibpci().cleanup(access_);
}

// Reads the whole database once. libpci stops with an error at the first line it cannot parse
// (or on a read error), after the names before it went in: those are dropped too, so a damaged
// database names nothing rather than a random part of the devices.
bool PciNames::LoadDatabase() {
  int loaded = 0;
  LibpciFailure failure;
  if (!Guarded(failure, [&] { loaded = TheLibpci().loadNameList(access_); })) {
    TheLibpci().freeNameList(access_);
    return false;
  }
  return loaded != 0;  // 0: the file cannot be opened
}

std::string PciNames::Name(unsigned vendor, unsigned device) {
  if (state_ == Database::NotRead) state_ = LoadDatabase() ? Database::Read : Database::Unusable;
  if (state_ == Database::Read) {
    char buffer[512];
    const char* name = nullptr;
    LibpciFailure failure;
    const auto lookup = [&] {
      name = TheLibpci().lookupName(access_, buffer, sizeof buffer,
                                    PCI_LOOKUP_VENDOR | PCI_LOOKUP_DEVICE, vendor, device);
    };
    if (!Guarded(failure, lookup))
      throw base::Error("Cannot look up PCI device names (libpci): " + Trimmed(failure.message));
    if (name != nullptr) return name;
  }
  char ids[32];  // libpci's own text for IDs it has no names for, as lspci shows them
  std::snprintf(ids, sizeof ids, "Device %04x:%04x", vendor, device);
  return ids;
}

}  // namespace brask::platform::os_linux
