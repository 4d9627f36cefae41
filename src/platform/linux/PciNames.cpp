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

namespace brask::platform::os_linux {

namespace {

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
    : access_(pci_alloc()), database_(database.native()) {
  if (access_ == nullptr)
    throw base::Error("Cannot look up PCI device names: libpci has no memory");
  // Without handlers libpci would call through null pointers.
  access_->error = &JumpBack;
  access_->warning = &Quiet;
  access_->debug = &Quiet;
  // Names from pci.ids alone, the same on every machine with the same database.
  pci_set_param(access_, const_cast<char*>("hwdb.disable"), const_cast<char*>("1"));
  if (!database_.empty()) pci_set_name_list_path(access_, database_.data(), 0);
}

PciNames::~PciNames() {
  pci_cleanup(access_);
}

// Reads the whole database once. libpci stops with an error at the first line it cannot parse
// (or on a read error), after the names before it went in: those are dropped too, so a damaged
// database names nothing rather than a random part of the devices.
bool PciNames::LoadDatabase() {
  int loaded = 0;
  LibpciFailure failure;
  if (!Guarded(failure, [&] { loaded = pci_load_name_list(access_); })) {
    pci_free_name_list(access_);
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
      name = pci_lookup_name(access_, buffer, sizeof buffer, PCI_LOOKUP_VENDOR | PCI_LOOKUP_DEVICE,
                             vendor, device);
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
