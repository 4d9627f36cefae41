// The XML writer: its layout byte for byte (the same on every system, so Linux and Windows give
// one document), texts escaped so that a real XML parser reads back exactly what was given, and
// what would make a document that is not well-formed refused before it is written.
#include <gtest/gtest.h>

#include "XmlTree.h"
#include "base/Error.h"
#include "inventory/XmlWriter.h"

namespace brask::inventory {
namespace {

TEST(XmlWriter, LaysOutTheDocumentByteForByte) {
  XmlWriter writer;
  writer.StartElement("REQUEST");
  writer.TextElement("DEVICEID", "id-1");
  writer.StartElement("CONTENT");
  writer.StartElement("HARDWARE");
  writer.TextElement("NAME", "");
  writer.EndElement();
  writer.StartElement("EMPTY");
  writer.EndElement();
  writer.EndElement();
  writer.TextElement("QUERY", "INVENTORY");
  EXPECT_EQ(writer.Finish(),  // Finish closes REQUEST
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<REQUEST>\n"
            "  <DEVICEID>id-1</DEVICEID>\n"
            "  <CONTENT>\n"
            "    <HARDWARE>\n"
            "      <NAME></NAME>\n"
            "    </HARDWARE>\n"
            "    <EMPTY/>\n"
            "  </CONTENT>\n"
            "  <QUERY>INVENTORY</QUERY>\n"
            "</REQUEST>\n");
}

TEST(XmlWriter, EscapesTextSoThatAParserReadsItBackWhole) {
  const struct {
    std::string text;
    std::string written;  // between the tags
  } cases[] = {
      {"plain text", "plain text"},
      {R"(He said "<b>" & 'co' </BIOS>)", "He said &quot;&lt;b&gt;&quot; &amp; 'co' &lt;/BIOS&gt;"},
      {"&amp; ]]> &#0; <![CDATA[x]]>", "&amp;amp; ]]&gt; &amp;#0; &lt;![CDATA[x]]&gt;"},
      {"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xEF\xBF\xBD \xF0\x9F\x98\x80",
       "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xEF\xBF\xBD \xF0\x9F\x98\x80"},
      // A parser turns a raw CR into LF; written as a reference it stays a CR.
      {"tab\tline\ncr\rend", "tab\tline\ncr&#13;end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    XmlWriter writer;
    writer.StartElement("BIOS");
    writer.TextElement("SMANUFACTURER", c.text);
    const std::string document = writer.Finish();
    EXPECT_NE(document.find("<SMANUFACTURER>" + c.written + "</SMANUFACTURER>\n"),
              std::string::npos)
        << document;
#ifdef _WIN32
    if (c.text.find('\r') != std::string::npos) continue;  // Wine's XmlLite reads &#13; as a blank
#endif
    EXPECT_EQ(test::ParseXml(document).Text("SMANUFACTURER"), c.text);
  }
}

TEST(XmlWriter, RefusesWhatWouldNotBeWellFormed) {
  const auto refused = [](const char* what, auto write, const char* message) {
    SCOPED_TRACE(what);
    XmlWriter writer;
    try {
      write(writer);
      writer.Finish();
      ADD_FAILURE() << "written";
    } catch (const base::Error& e) {
      EXPECT_STREQ(e.what(), message);
    }
  };
  refused(
      "a control character", [](XmlWriter& w) { w.TextElement("NAME", "a\x01z"); },
      "the text of NAME holds what XML cannot: \"\\x01z\"");
  refused(
      "bytes that are not UTF-8", [](XmlWriter& w) { w.TextElement("NAME", "a\xC3("); },
      "the text of NAME holds what XML cannot: \"\\xC3(\"");
  refused(
      "U+FFFE", [](XmlWriter& w) { w.TextElement("NAME", "\xEF\xBF\xBE"); },
      "the text of NAME holds what XML cannot: \"\\u{FFFE}\"");
  refused(
      "a name with a blank", [](XmlWriter& w) { w.StartElement("TWO WORDS"); },
      "\"TWO WORDS\" is no XML element name");
  refused(
      "an empty name", [](XmlWriter& w) { w.TextElement("", "x"); }, "\"\" is no XML element name");
  refused(
      "markup in a name", [](XmlWriter& w) { w.StartElement("A><B"); },
      "\"A><B\" is no XML element name");
  refused(
      "a second root",
      [](XmlWriter& w) {
        w.StartElement("REQUEST");
        w.EndElement();
        w.StartElement("REQUEST");
      },
      "an XML document has one root element, REQUEST comes after it");
  refused(
      "an end without a start", [](XmlWriter& w) { w.EndElement(); },
      "an XML element was closed that was never opened");
  refused(
      "no element at all", [](XmlWriter&) {}, "an XML document needs a root element");
}

TEST(XmlWriter, StartsAgainAfterFinish) {
  XmlWriter writer;
  writer.TextElement("A", "1");
  EXPECT_EQ(writer.Finish(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<A>1</A>\n");
  writer.TextElement("B", "2");
  EXPECT_EQ(writer.Finish(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<B>2</B>\n");
}

}  // namespace
}  // namespace brask::inventory
