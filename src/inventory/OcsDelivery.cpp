/*
 * Makes one delivery in a straight run: read the address, take DEVICEID out of the document,
 * compress and post it, then inflate the reply and read its RESPONSE. The checks on address,
 * password and document all come before the post. XmlChildText reads the outgoing document as well
 * as the reply, so both have to be well-formed XML. A base::Error from the caught steps is thrown
 * again with the server's address in front of its cause.
 */
#include "inventory/OcsDelivery.h"

#include "base/Error.h"
#include "base/VisibleText.h"
#include "inventory/XmlText.h"
#include "inventory/ZlibFormat.h"
#include "platform/Http.h"
#include "platform/HttpAddress.h"

namespace brask::inventory {

namespace {

// An OCS reply is a few hundred bytes; this is far beyond any.
constexpr size_t kMaxReplyBytes = 4 * 1024 * 1024;

// The server's own word, shown when it is no answer we know: a word, not a page.
constexpr size_t kMaxShownAnswerCharacters = 100;

// The text brings its own leading blank, so an unlisted status such as 502 ends the message
// cleanly at the number.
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
  // Builds the error without throwing it, so each use needs its own throw.
  const auto fail = [serverUrl](const std::string& cause) {
    return base::Error("cannot send to " + platform::AddressInMessages(serverUrl) + ": " + cause);
  };
  platform::HttpAddress address;
  try {
    address = platform::ReadHttpAddress(serverUrl);
  } catch (const base::Error& e) {
    throw fail(e.what());
  }
  // From here on a user name implies a password, which the dereference below relies on.
  if (!address.userName.empty() && !options.password)
    throw fail("the address names a user, but no password was given (BRASK_SERVER_PASSWORD)");

  OcsDeliveryResult result;
  std::optional<std::string> deviceId;
  try {
    deviceId = XmlChildText(xmlDocument, "REQUEST", "DEVICEID");
  } catch (const base::Error& e) {
    throw fail(std::string("the document is ") + base::VisibleText(e.what()));
  }
  // An empty DEVICEID element gives an empty string and another root gives nothing; both stop
  // here.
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
  // The throw for a missing RESPONSE is caught just below, so it gets the same wording as a failed
  // inflate or malformed XML.
  try {
    const std::string reply = ZlibInflate(response.body, kMaxReplyBytes);
    const auto answer = XmlChildText(reply, "REPLY", "RESPONSE");
    if (!answer) throw base::Error("no RESPONSE in it");
    result.response = *answer;
  } catch (const base::Error& e) {
    throw fail("the answer is no OCS Inventory reply: " +
               base::VisibleText(e.what(), kMaxShownAnswerCharacters));
  }
  // The comparison is exact and XmlChildText trims nothing, so even a blank beside the word is a
  // refusal.
  if (result.response != "NO_ACCOUNT_UPDATE" && result.response != "ACCOUNT_UPDATE")
    throw fail("the server did not take the inventory, it answered " +
               base::VisibleText(result.response, kMaxShownAnswerCharacters));
  return result;
}

}  // namespace brask::inventory
