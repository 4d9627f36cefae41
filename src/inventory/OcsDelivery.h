#pragma once
// Hands an OCS Inventory NG agent document to the shop's server the way its agents do: the XML
// compressed in zlib's format, posted to the server's URL, the compressed reply read back.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brask::inventory {

struct OcsDeliveryOptions {
  // PEM certificates to trust for an https:// server instead of the system's store.
  std::optional<std::filesystem::path> caFile;
  // For a user name in the URL (http://user@host/ocsinventory): HTTP basic authentication.
  std::optional<std::string> password;
  std::chrono::seconds connectTimeout{10}, totalTimeout{60};
};

struct OcsDeliveryResult {
  std::string deviceId;  // the document's DEVICEID
  std::string response;  // the reply's RESPONSE, e.g. NO_ACCOUNT_UPDATE
};

// Sends the document (a REQUEST with DEVICEID and QUERY) to `serverUrl` and returns what the
// server answered. base::Error when the server did not take it: one message that names the
// server (never with a password) and the cause, also a refusal by HTTP status or an answer that
// is no OCS reply. A document without DEVICEID is refused before anything is sent.
OcsDeliveryResult SendOcsInventory(std::string_view serverUrl, std::string_view xmlDocument,
                                   const OcsDeliveryOptions& options);

}  // namespace brask::inventory
