#include "delivery/InventoryDelivery.h"

#include "base/Error.h"
#include "base/Utf.h"
#include "base/VisibleText.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"
#include "platform/Environment.h"
#include "platform/HttpAddress.h"
#include "platform/ShellCommand.h"
#include "platform/WholeFile.h"

namespace brask::delivery {

namespace fs = std::filesystem;

namespace {

std::string Named(const fs::path& file) {
  std::string named(1, '"');  // appended: g++ 12 -O3 warns wrongly about "\"" + string
  named += base::Utf16ToUtf8(file.u16string());
  named += '"';
  return named;
}

// The document under its name, whole or not at all; a file of that name stays as it is.
void WriteNewFile(const fs::path& file, const std::string& bytes) {
  // The error for a taken name is thrown inside the try but passes both handlers, which catch only
  // the platform's file errors, so its text is not wrapped twice.
  try {
    platform::WholeFile whole(file, bytes);
    if (!whole.TryName(file))
      throw base::Error("Cannot create file " + Named(file) + ". A file of that name is there");
  } catch (const platform::FileCreateError& e) {
    throw base::Error("Cannot create file " + Named(file) + ". " + e.what());
  } catch (const platform::FileWriteError& e) {
    throw base::Error("Cannot write file " + Named(file) + ". " + e.what());
  }
}

// The resend command for the technician to paste. The address is the settings' own (read
// already: it holds no password); one that does not read gets no command.
std::string SendLater(const std::string& server, const fs::path& file) {
  std::string later = "; the inventory is kept in " + Named(file);
  try {
    platform::ReadHttpAddress(server);
  } catch (const base::Error&) {
    return later;
  }
  return later + " to send later with " +
         platform::ShellCommand(
             {"brask", "send", "--server", server, "--file", base::Utf16ToUtf8(file.u16string())});
}

}  // namespace

fs::path InventoryFileBeside(const fs::path& labelFile, std::u16string_view extension) {
  fs::path file = labelFile;
  return file.replace_extension(fs::path(extension));
}

WrittenInventory WriteInventoryFiles(const InventorySettings& settings, const fs::path& labelFile,
                                     const inventory::MachineInventory& machine,
                                     const inventory::OcsDeliveryOptions& options) {
  WrittenInventory written;
  // A file that cannot be written costs only itself: the next file and the send still go.
  std::string failures;
  const auto write = [&](const fs::path& file, const std::string& bytes) {
    try {
      WriteNewFile(file, bytes);
      written.files.push_back(file);
      return true;
    } catch (const base::Error& e) {
      failures += (failures.empty() ? "" : "; ") + std::string(e.what());
      return false;
    }
  };
  if (settings.glpiFile)
    write(InventoryFileBeside(labelFile, kGlpiExtension), inventory::GlpiInventoryJson(machine));
  if (settings.ocsFile || settings.server) {
    const fs::path ocsFile = InventoryFileBeside(labelFile, kOcsExtension);
    std::string ocsXml = inventory::OcsInventoryXml(machine);
    const bool ocsWritten = settings.ocsFile && write(ocsFile, ocsXml);
    if (settings.server)
      written.send =
          SendJob{*settings.server, std::move(ocsXml), ocsFile, ocsWritten, options, failures};
  }
  // Without a send, nothing is left to do: the failure is the outcome.
  if (!failures.empty() && !written.send) throw base::Error(failures);
  return written;
}

SendOutcome Send(const SendJob& job) {
  SendOutcome outcome;
  try {
    outcome.warning = UnencryptedPasswordWarning(job.server);
    outcome.taken = inventory::SendOcsInventory(job.server, job.ocsXml, job.options);
    if (!job.filesNotWritten.empty())
      outcome.failure = job.filesNotWritten + "; the inventory was sent to " +
                        platform::AddressInMessages(job.server) + " all the same";
    return outcome;
  } catch (const std::exception& e) {
    outcome.failure = e.what();
  } catch (...) {
    outcome.failure = "Cannot send the inventory to " + platform::AddressInMessages(job.server) +
                      ": unknown error";
  }
  if (!job.filesNotWritten.empty()) outcome.failure = job.filesNotWritten + "; " + outcome.failure;
  if (job.ocsFileWritten) {
    outcome.failure += SendLater(job.server, job.ocsFile);
    return outcome;
  }
  try {
    WriteNewFile(job.ocsFile, job.ocsXml);
    outcome.kept = job.ocsFile;
    outcome.failure += SendLater(job.server, job.ocsFile);
  } catch (const std::exception& e) {
    outcome.failure += std::string("; the inventory was neither sent nor kept: ") + e.what();
  }
  return outcome;
}

std::string TakenLine(const inventory::OcsDeliveryResult& taken) {
  return base::VisibleText(taken.deviceId) + ": " + base::VisibleText(taken.response);
}

std::string UnencryptedPasswordWarning(std::string_view server) {
  try {
    return platform::UnencryptedPasswordWarning(platform::ReadHttpAddress(server));
  } catch (const base::Error&) {
    return {};  // the send names what is wrong with it
  }
}

inventory::OcsDeliveryOptions SendOptionsFromEnvironment() {
  inventory::OcsDeliveryOptions options;
  // SendOcsInventory uses it only for an address with a user name.
  options.password = platform::EnvironmentVariable("BRASK_SERVER_PASSWORD");
  return options;
}

}  // namespace brask::delivery
