// brask send: this machine's OCS Inventory NG document, a table's from a file, or a saved one,
// into the shop's server.
#include "cli/Commands.h"
#include "delivery/InventoryDelivery.h"
#include "inventory/OcsDelivery.h"
#include "inventory/OcsInventory.h"
#include "platform/FileBytes.h"

namespace brask::cli {

namespace {

// A saved document is a few hundred kilobytes; anything near this is no inventory.
constexpr size_t kMaxDocumentBytes = 64 * 1024 * 1024;

}  // namespace

std::string RunSend(const Options& options, std::string& warnings) {
  if (!options.positional.empty())
    throw UsageError("send takes no file name; use --from FILE or --file DOCUMENT");
  if (!options.server) throw UsageError("send needs --server URL");
  if (options.file && options.name)
    throw UsageError("--file sends a saved document as it is: --name goes without it");
  std::string document;
  if (options.file) {
    const auto bytes = platform::ReadWholeFile(*options.file, kMaxDocumentBytes);
    document.assign(bytes.begin(), bytes.end());
  } else {
    const auto reader = OpenReader(options, warnings);
    document = inventory::OcsInventoryXml(InventoryMachine(options, *reader, warnings));
  }

  inventory::OcsDeliveryOptions delivery = delivery::SendOptionsFromEnvironment();
  delivery.caFile = options.caFile;
  if (const std::string warning = delivery::UnencryptedPasswordWarning(*options.server);
      !warning.empty())
    warnings += "brask: warning: " + warning + "\n";
  const auto result = inventory::SendOcsInventory(*options.server, document, delivery);
  return delivery::TakenLine(result) + "\n";
}

}  // namespace brask::cli
