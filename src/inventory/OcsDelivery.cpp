#include "inventory/OcsDelivery.h"

#include <cctype>

#include "base/Error.h"
#include "inventory/XmlText.h"
#include "inventory/ZlibFormat.h"
#include "platform/Http.h"

namespace brask::inventory {

namespace {

// An OCS reply is a few hundred bytes; this is far beyond any.
constexpr size_t kMaxReplyBytes = 4 * 1024 * 1024;

struct ServerAddress {
  std::string url;       // without user name: what is shown and what is asked
  std::string userName;  // percent-decoded
  bool hasPassword = false;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// scheme://[user[:password]@]host[:port][/path]: the user part is taken out, so that neither it
// nor a password ever reaches a message.
ServerAddress SplitAddress(std::string_view url) {
  ServerAddress address;
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) {
    address.url = url;
    return address;
  }
  const size_t hostStart = schemeEnd + 3;
  const size_t authorityEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
  const std::string_view authority = url.substr(hostStart, authorityEnd - hostStart);
  const size_t at = authority.rfind('@');
  if (at == std::string_view::npos) {
    address.url = url;
    return address;
  }
  const std::string_view userInfo = authority.substr(0, at);
  const size_t colon = userInfo.find(':');
  address.hasPassword = colon != std::string_view::npos;
  address.userName = PercentDecoded(userInfo.substr(0, colon));
  address.url = std::string(url.substr(0, hostStart)) + std::string(authority.substr(at + 1)) +
                std::string(url.substr(authorityEnd));
  return address;
}

std::string StatusMeaning(long status) {
  switch (status) {
    case 400:
      return " (the server refused the document)";
    case 401:
      return " (the user name or password was not accepted)";
    case 403:
      return " (forbidden)";
    case 404:
      return " (no inventory server at that path)";
    case 500:
      return " (the server failed on the document)";
    case 503:
      return " (the server is not available)";
    default:
      return "";
  }
}

}  // namespace

OcsDeliveryResult SendOcsInventory(std::string_view serverUrl, std::string_view xmlDocument,
                                   const OcsDeliveryOptions& options) {
  const ServerAddress address = SplitAddress(serverUrl);
  const auto fail = [&address](const std::string& cause) {
    return base::Error("cannot send to " + address.url + ": " + cause);
  };
  if (address.hasPassword)
    throw fail("the address holds a password; give it in BRASK_SERVER_PASSWORD instead");
  if (!address.userName.empty() && !options.password)
    throw fail("the address names a user, but no password was given (BRASK_SERVER_PASSWORD)");

  OcsDeliveryResult result;
  std::optional<std::string> deviceId;
  try {
    deviceId = XmlChildText(xmlDocument, "REQUEST", "DEVICEID");
  } catch (const base::Error& e) {
    throw fail(std::string("the document is ") + e.what());  // "not well-formed XML: …"
  }
  if (!deviceId || deviceId->empty()) throw fail("the document has no REQUEST with a DEVICEID");
  result.deviceId = *deviceId;

  platform::HttpRequest request;
  request.url = address.url;
  request.body = ZlibCompress(xmlDocument);
  request.contentType = "application/x-compress";
  request.userName = address.userName;
  if (!address.userName.empty()) request.password = *options.password;
  request.caFile = options.caFile;
  request.connectTimeout = options.connectTimeout;
  request.totalTimeout = options.totalTimeout;

  platform::HttpResponse response;
  try {
    response = platform::HttpPost(request);
  } catch (const base::Error& e) {
    throw fail(e.what());
  }
  if (response.status != 200)
    throw fail("the server answered HTTP " + std::to_string(response.status) +
               StatusMeaning(response.status));
  try {
    const std::string reply = ZlibInflate(response.body, kMaxReplyBytes);
    const auto answer = XmlChildText(reply, "REPLY", "RESPONSE");
    if (!answer) throw base::Error("no RESPONSE in it");
    result.response = *answer;
  } catch (const base::Error& e) {
    throw fail(std::string("the answer is no OCS Inventory reply: ") + e.what());
  }
  if (result.response != "NO_ACCOUNT_UPDATE" && result.response != "ACCOUNT_UPDATE")
    throw fail("the server did not take the inventory, it answered " + result.response);
  return result;
}

}  // namespace brask::inventory
