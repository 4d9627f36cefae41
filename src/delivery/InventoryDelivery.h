#pragma once
// What a save hands on after the label file, as the settings ask: the inventory files beside
// the label file, with its name and the format's extension, and the OCS inventory sent to the
// shop's server. The window's button and `brask save` both go this one way.
//
// Two steps, because the second may take up to the HTTP bounds (10 s to connect, 60 s in all)
// and the window must not wait for it on its own thread:
//   WriteInventoryFiles  on the caller's thread, right after the label file is saved;
//   Send                 on any thread; a failure keeps the OCS document beside the label file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "delivery/InventorySettings.h"
#include "inventory/MachineInventory.h"
#include "inventory/OcsDelivery.h"

namespace brask::delivery {

// The extensions of the inventory files.
inline constexpr std::u16string_view kGlpiExtension = u".json";
inline constexpr std::u16string_view kOcsExtension = u".xml";

// The inventory file of a format beside the label file: "2021-03-07 09_05_03.txt" gives
// "2021-03-07 09_05_03.json" for GLPI and "2021-03-07 09_05_03.xml" for OCS Inventory NG.
std::filesystem::path InventoryFileBeside(const std::filesystem::path& labelFile,
                                          std::u16string_view extension);

// The send left to do after the files are written.
struct SendJob {
  std::string server;
  std::string ocsXml;
  // Where the OCS document stays when the send fails (beside the label file), and whether it is
  // there already (the settings asked for the OCS file too).
  std::filesystem::path ocsFile;
  bool ocsFileWritten = false;
  inventory::OcsDeliveryOptions options;
  // The messages of the inventory files that could not be written, for the send's outcome to
  // say; empty when every file asked for was written.
  std::string filesNotWritten;
};

struct WrittenInventory {
  std::vector<std::filesystem::path> files;  // the GLPI file, then the OCS file, as asked
  std::optional<SendJob> send;               // with a server set
};

// Writes each inventory file the settings ask for beside `labelFile`, each whole or not at all
// and never in place of another file, and returns them with the send left to do (the OCS
// document of `machine` for the settings' server, sent with `options`). A file that cannot be
// written stops neither the other file nor the send: its message goes with the send
// (SendJob::filesNotWritten), or, with no server set, is thrown as base::Error once the other
// file is written:
//   Cannot create file "<file>". <system's reason>
WrittenInventory WriteInventoryFiles(const InventorySettings& settings,
                                     const std::filesystem::path& labelFile,
                                     const inventory::MachineInventory& machine,
                                     const inventory::OcsDeliveryOptions& options);

struct SendOutcome {
  std::optional<inventory::OcsDeliveryResult> taken;  // the server's answer when it took it
  // Otherwise one message: the server and the cause, and where the OCS document waits to be
  // sent with `brask send --file` (a command quoted for this system's shell to paste as it is),
  // or that it was neither sent nor kept. Also when the server took it, when an inventory file
  // could not be written: that file's message. Empty when everything was done.
  std::string failure;
  // UnencryptedPasswordWarning of the job's server.
  std::string warning;
  std::optional<std::filesystem::path> kept;  // the OCS document kept by this failure
};

// Sends the job's document; when the server does not take it, keeps the document beside the
// label file unless it is there already. Never throws.
SendOutcome Send(const SendJob& job);

// The line a save prints for a send the server took, as brask send prints it:
// "<device id>: <server's answer>", shown visibly (a saved document's id is outside input).
std::string TakenLine(const inventory::OcsDeliveryResult& taken);

// The warning line for a server address that names a user over plain http://, whose password
// then travels unencrypted; empty for any other address (also one that does not read).
std::string UnencryptedPasswordWarning(std::string_view server);

// The options of a send from this program: the bounds of OcsDeliveryOptions and, for a server
// address with a user name, the password of the environment variable BRASK_SERVER_PASSWORD.
inventory::OcsDeliveryOptions SendOptionsFromEnvironment();

}  // namespace brask::delivery
