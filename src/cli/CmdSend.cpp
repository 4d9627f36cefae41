// brask send: an OCS Inventory NG document into the shop's server.
#include "cli/Commands.h"
#include "inventory/OcsDelivery.h"
#include "platform/Environment.h"
#include "platform/FileBytes.h"

namespace brask::cli {

namespace {

// A saved document is a few hundred kilobytes; anything near this is no inventory.
constexpr size_t kMaxDocumentBytes = 64 * 1024 * 1024;

}  // namespace

std::string RunSend(const Options& options, std::string& /*warnings*/) {
  if (!options.positional.empty()) throw UsageError("send takes no file name; use --file DOCUMENT");
  if (!options.server) throw UsageError("send needs --server URL");
  if (!options.file) throw UsageError("send needs --file DOCUMENT");
  const auto bytes = platform::ReadWholeFile(*options.file, kMaxDocumentBytes);
  const std::string document(bytes.begin(), bytes.end());

  inventory::OcsDeliveryOptions delivery;
  delivery.caFile = options.caFile;
  delivery.password = platform::EnvironmentVariable("BRASK_SERVER_PASSWORD");
  const auto result = inventory::SendOcsInventory(*options.server, document, delivery);
  return result.deviceId + ": " + result.response + "\n";
}

}  // namespace brask::cli
