// One element's text out of a document through the system's XML library: entities and
// character references resolved, only the element directly inside the named root, and a
// document that is not well-formed refused even when the element came before the fault.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "platform/XmlText.h"

namespace brask::platform {
namespace {

TEST(XmlChildText, TheElementsTextAsTheDocumentMeansIt) {
  const struct {
    const char* document;
    std::optional<std::string> text;
  } cases[] = {
      {"<REPLY><RESPONSE>NO_ACCOUNT_UPDATE</RESPONSE></REPLY>", "NO_ACCOUNT_UPDATE"},
      {"<?xml version='1.0' encoding='UTF-8'?>\n<REPLY>\n  <RESPONSE>ACCOUNT_UPDATE</RESPONSE>\n"
       "  <ACCOUNTINFO><KEYNAME>TAG</KEYNAME></ACCOUNTINFO>\n</REPLY>\n",
       "ACCOUNT_UPDATE"},
      {"<REPLY><RESPONSE>a &amp; b &lt;c&gt; &#x17C;&#243;&#322;w</RESPONSE></REPLY>",
       "a & b <c> \xC5\xBC\xC3\xB3\xC5\x82w"},
      {"<REPLY><RESPONSE><![CDATA[<raw & kept>]]></RESPONSE></REPLY>", "<raw & kept>"},
      {"<REPLY><RESPONSE/></REPLY>", ""},
      {"<REPLY><RESPONSE>first</RESPONSE><RESPONSE>second</RESPONSE></REPLY>", "first"},
      // Only directly inside the root, and only under the root asked for.
      {"<REPLY><OTHER><RESPONSE>deep</RESPONSE></OTHER></REPLY>", std::nullopt},
      {"<REQUEST><RESPONSE>x</RESPONSE></REQUEST>", std::nullopt},
      {"<REPLY></REPLY>", std::nullopt},
      {"<reply><response>case matters</response></reply>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(XmlChildText(c.document, "REPLY", "RESPONSE"), c.text);
  }
}

TEST(XmlChildText, ADocumentThatIsNotWellFormedIsRefused) {
  for (const char* document : {
           "",
           "NO_ACCOUNT_UPDATE",
           "<REPLY><RESPONSE>NO_ACCOUNT_UPDATE</RESPONSE></REPLY><X>",  // fault after the element
#ifndef _WIN32  // Wine's XmlLite takes these two (Windows' refuses them)
           "<REPLY><RESPONSE>NO_ACCOUNT_UPDATE</RESPONSE>",  // not closed
           "<REPLY><RESPONSE>a & b</RESPONSE></REPLY>",
#endif
           "<REPLY><RESPONSE>x</response></REPLY>",
       }) {
    SCOPED_TRACE(document);
    try {
      XmlChildText(document, "REPLY", "RESPONSE");
      ADD_FAILURE() << "taken";
    } catch (const base::Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("not well-formed XML: ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace brask::platform
