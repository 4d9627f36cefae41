/*
 * Writes the inventory files beside a saved label file and sends the OCS document to the server.
 * WriteInventoryFiles builds the documents and packs all the send needs into a SendJob, so Send
 * works without the settings or the machine. Send turns a failure into text in SendOutcome and
 * makes sure it tries to leave the document on disk, with the command that sends it later.
 */
#include "delivery/InventoryDelivery.h"

#include "base/Error.h"
#include "base/Utf.h"
#include "inventory/GlpiInventory.h"
#include "inventory/OcsInventory.h"
#include "platform/Environment.h"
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

// Starts with a semicolon because it is appended to a failure message that is already complete.
std::string SendLater(const std::string& server, const fs::path& file) {
  return "; the inventory is kept in " + Named(file) + " to send later with brask send --server " +
         server + " --file " + Named(file);
}

}  // namespace

fs::path InventoryFileBeside(const fs::path& labelFile, std::u16string_view extension) {
  fs::path file = labelFile;
  return file.replace_extension(fs::path(extension));
}

// The GLPI file goes first. If writing the OCS file then throws, the GLPI file stays on disk, but
// the caller gets no list naming it.
WrittenInventory WriteInventoryFiles(const app::InventorySettings& settings,
                                     const fs::path& labelFile,
                                     const inventory::MachineInventory& machine,
                                     const inventory::OcsDeliveryOptions& options) {
  WrittenInventory written;
  if (settings.glpiFile) {
    const fs::path file = InventoryFileBeside(labelFile, kGlpiExtension);
    WriteNewFile(file, inventory::GlpiInventoryJson(machine));
    written.files.push_back(file);
  }
  // The OCS document is built when either its file or a server asks for it, and once for both, so
  // the file and the send carry the same text.
  if (!settings.ocsFile && !settings.server) return written;
  const fs::path ocsFile = InventoryFileBeside(labelFile, kOcsExtension);
  std::string ocsXml = inventory::OcsInventoryXml(machine);
  if (settings.ocsFile) {
    WriteNewFile(ocsFile, ocsXml);
    written.files.push_back(ocsFile);
  }
  // The document is moved into the job, so this must come after the file is written from it. With
  // a server but no OCS file set, `ocsFile` names a file that does not exist yet and
  // `ocsFileWritten` is false.
  if (settings.server)
    written.send = SendJob{*settings.server, std::move(ocsXml), ocsFile, settings.ocsFile, options};
  return written;
}

// Exactly one of `taken` and a failure message describes the result. `kept` is set only when this
// call itself wrote the document.
SendOutcome Send(const SendJob& job) {
  SendOutcome outcome;
  try {
    outcome.taken = inventory::SendOcsInventory(job.server, job.ocsXml, job.options);
    return outcome;
  } catch (const std::exception& e) {
    outcome.failure = e.what();
  } catch (...) {
    outcome.failure = "Cannot send the inventory to " + job.server + ": unknown error";
  }
  // The file from WriteInventoryFiles is already there; writing it again would fail on the taken
  // name, so the message just points to it.
  if (job.ocsFileWritten) {
    outcome.failure += SendLater(job.server, job.ocsFile);
    return outcome;
  }
  try {
    WriteNewFile(job.ocsFile, job.ocsXml);
    outcome.kept = job.ocsFile;
    // Added only after the write succeeded, so the message never names a file that was not kept.
    outcome.failure += SendLater(job.server, job.ocsFile);
  } catch (const std::exception& e) {
    // The cause of the failed send stays in front, and the reason the file could not be written
    // follows it.
    outcome.failure += std::string("; the inventory could not be kept either: ") + e.what();
  }
  return outcome;
}

std::string TakenLine(const inventory::OcsDeliveryResult& taken) {
  return taken.deviceId + ": " + taken.response;
}

inventory::OcsDeliveryOptions SendOptionsFromEnvironment() {
  inventory::OcsDeliveryOptions options;
  // SendOcsInventory uses it only for an address with a user name.
  options.password = platform::EnvironmentVariable("BRASK_SERVER_PASSWORD");
  return options;
}

}  // namespace brask::delivery
