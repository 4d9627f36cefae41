// One element's text out of a document: entities and character references resolved, line ends
// as a parser hands them on, only the element directly inside the named root, and a document
// that is not well-formed refused even when the element came before the fault.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "inventory/XmlText.h"
#include "inventory/XmlWriter.h"

namespace brask::inventory {
namespace {

TEST(XmlChildText, TheElementsTextAsTheDocumentMeansIt) {
  const struct {
    std::string document;
    std::optional<std::string> text;
  } cases[] = {
      {"<REPLY><RESPONSE>NO_ACCOUNT_UPDATE</RESPONSE></REPLY>", "NO_ACCOUNT_UPDATE"},
      {"<?xml version='1.0' encoding='UTF-8'?>\n<REPLY>\n  <RESPONSE>ACCOUNT_UPDATE</RESPONSE>\n"
       "  <ACCOUNTINFO><KEYNAME>TAG</KEYNAME></ACCOUNTINFO>\n</REPLY>\n",
       "ACCOUNT_UPDATE"},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>"
       "<!-- a server's comment --><?pi x?>\n<REPLY a='1' b=\"&lt;2&#62;\">"
       "<RESPONSE >x</RESPONSE ></REPLY>\n<!-- after -->\n",
       "x"},
      {"<REPLY><RESPONSE>a &amp; b &lt;c&gt; &apos;&quot; &#x17C;&#243;&#322;w &#x1F600;</RESPONSE>"
       "</REPLY>",
       "a & b <c> '\" \xC5\xBC\xC3\xB3\xC5\x82w \xF0\x9F\x98\x80"},
      {"<REPLY><RESPONSE>\xC5\xBC\xC3\xB3\xC5\x82w</RESPONSE></REPLY>",
       "\xC5\xBC\xC3\xB3\xC5\x82w"},
      {"<REPLY><RESPONSE><![CDATA[<raw & kept>]]></RESPONSE></REPLY>", "<raw & kept>"},
      // Line ends: CR LF and a lone CR are LF; a CR by reference stays.
      {"<REPLY><RESPONSE>a\r\nb\rc&#13;d</RESPONSE></REPLY>", "a\nb\nc\rd"},
      // Text of the element's children counts, comments and instructions do not.
      {"<REPLY><RESPONSE>a<!--x--><B>b<C>c</C></B><?p q?>d</RESPONSE></REPLY>", "abcd"},
      {"<REPLY><RESPONSE/></REPLY>", ""},
      {"<REPLY><RESPONSE></RESPONSE></REPLY>", ""},
      {"<REPLY><RESPONSE>first</RESPONSE><RESPONSE>second</RESPONSE></REPLY>", "first"},
      // Only directly inside the root, and only under the root asked for.
      {"<REPLY><OTHER><RESPONSE>deep</RESPONSE></OTHER></REPLY>", std::nullopt},
      {"<REQUEST><RESPONSE>x</RESPONSE></REQUEST>", std::nullopt},
      {"<REPLY></REPLY>", std::nullopt},
      {"<REPLY/>", std::nullopt},
      {"<reply><response>case matters</response></reply>", std::nullopt},
      {"<REPLY><RESPONSEX>x</RESPONSEX></REPLY>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(XmlChildText(c.document, "REPLY", "RESPONSE"), c.text);
  }
}

TEST(XmlChildText, ADocumentThatIsNotWellFormedIsRefusedSayingWhereAndWhy) {
  const struct {
    std::string document;
    const char* reason;  // the message: "not well-formed XML: " reason ...
  } cases[] = {
      {"", "no root element"},
      {"   \n", "no root element"},
      {"NO_ACCOUNT_UPDATE", "no root element"},
      {"</REPLY>", "no root element"},
      {"<REPLY><RESPONSE>x</RESPONSE></REPLY><X>", "more after the root element"},
      {"<REPLY/>text", "more after the root element"},
      {"<REPLY><RESPONSE>x</RESPONSE>", "the document ends inside \"REPLY\""},
      {"<REPLY><RESPONSE>x</RESPONSE></REPLY", "the document ends in an end tag"},
      {"<REPLY", "the document ends in the start tag of \"REPLY\""},
      {"<REPLY><RESPONSE>x</response></REPLY>", "\"RESPONSE\" closed by \"response\""},
      {"<REPLY><RESPONSE>a & b</RESPONSE></REPLY>", "an entity's name after '&' expected"},
      {"<REPLY><RESPONSE>&nbsp;</RESPONSE></REPLY>", "\"&nbsp;\" is no entity XML knows"},
      {"<REPLY><RESPONSE>&amp</RESPONSE></REPLY>", "\"&amp\" lacks its ';'"},
      {"<REPLY><RESPONSE>&#0;</RESPONSE></REPLY>", "\"&#0;\" is no reference"},
      {"<REPLY><RESPONSE>&#xD800;</RESPONSE></REPLY>", "\"&#xD800;\" is no reference"},
      {"<REPLY><RESPONSE>&#99999999999;</RESPONSE></REPLY>", "\"&#99999999999;\" is no reference"},
      {"<REPLY><RESPONSE>&#;</RESPONSE></REPLY>", "\"&#;\" is no reference"},
      {"<REPLY><RESPONSE>a]]>b</RESPONSE></REPLY>", "\"]]>\" in text"},
      {"<REPLY><RESPONSE><![CDATA[x</RESPONSE></REPLY>", "a CDATA section that never ends"},
      {"<REPLY><!-- a -- b --></REPLY>", "\"--\" inside a comment"},
      {"<REPLY><!-- never", "a comment that never ends"},
      {"<REPLY><?pi never</REPLY>", "a processing instruction that never ends"},
      {"<REPLY><?xml version='1.0'?></REPLY>", "an XML declaration that is not at the start"},
      {"\n<?xml version='1.0'?><REPLY/>", "an XML declaration that is not at the start"},
      {"<?xml version='2.0'?><REPLY/>", "XML version \"2.0\" is unknown"},
      {"<?xml version='1.0' encoding='ISO-8859-2'?><REPLY/>",
       "the document is in \"ISO-8859-2\"; only UTF-8 is read"},
      {"<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><REPLY>&e;</REPLY>",
       "a document type declaration is not taken"},
      {"<REPLY><!DOCTYPE x></REPLY>", "markup that XML does not allow inside an element"},
      {"<REPLY a='1' a='2'/>", "the attribute \"a\" given twice"},
      {"<REPLY a='1'b='2'/>", "a blank expected before an attribute of \"REPLY\""},
      {"<REPLY a=1/>", "a quoted value expected for the attribute \"a\""},
      {"<REPLY a='<'/>", "'<' in the value of the attribute \"a\""},
      {"<REPLY a='&bad;'/>", "\"&bad;\" is no entity XML knows"},
      {"<1REPLY/>", "an element's name expected, found \"1REPLY/>\""},
      {"<REPLY>\x01</REPLY>", "a character XML does not allow: \"\\x01\""},
      {"<REPLY>\xEF\xBF\xBF</REPLY>", "a character XML does not allow: \"\\u{FFFF}\""},
      {"<REPLY>\xC3\x28</REPLY>", "bytes that are not UTF-8: \"\\xC3(</\""},
      {"<REPLY>\xC0\xAF</REPLY>", "bytes that are not UTF-8"},          // overlong
      {"<REPLY>\xED\xA0\x80</REPLY>", "bytes that are not UTF-8"},      // a surrogate
      {"<REPLY>\xF4\x90\x80\x80</REPLY>", "bytes that are not UTF-8"},  // above U+10FFFF
      {"<REPLY>\xE2\x82", "bytes that are not UTF-8"},                  // cut short at the end
      {std::string("<REPLY>\0</REPLY>", 16), "a character XML does not allow: \"\\0\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    try {
      XmlChildText(c.document, "REPLY", "RESPONSE");
      ADD_FAILURE() << "taken";
    } catch (const base::Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string("not well-formed XML: ") + c.reason, 0), 0u)
          << e.what();
    }
  }
}

TEST(XmlChildText, TheMessageNamesTheLine) {
  try {
    XmlChildText("<REPLY>\n<A>\n</B>\n</REPLY>", "REPLY", "A");
    FAIL() << "taken";
  } catch (const base::Error& e) {
    EXPECT_STREQ(e.what(), "not well-formed XML: \"A\" closed by \"B\" (line 3)");
  }
}

// A document nested far deeper than any server's stays within the reader's own memory: no
// recursion that a hostile reply could overflow.
TEST(XmlChildText, DeepNestingIsReadWithoutRecursion) {
  const size_t depth = 200000;
  std::string document = "<REPLY>";
  for (size_t i = 0; i < depth; ++i) document += "<a>";
  for (size_t i = 0; i < depth; ++i) document += "</a>";
  document += "<RESPONSE>x</RESPONSE></REPLY>";
  EXPECT_EQ(XmlChildText(document, "REPLY", "RESPONSE"), "x");
}

// What the writer writes, the reader reads back as it was given (line ends aside: a CR is
// written as a reference, so it survives).
TEST(XmlChildText, ReadsBackWhatTheWriterWrote) {
  for (const std::string text :
       {"", "plain", "a & b <c> \"d\" 'e' ]]> f", "\xC5\xBC\xC3\xB3\xC5\x82w",
        "tab\tline\ncr\rcrlf\r\n", "&amp; &#0; <![CDATA[x]]>"}) {
    SCOPED_TRACE(text);
    XmlWriter writer;
    writer.StartElement("REQUEST");
    writer.TextElement("OTHER", "before");
    writer.TextElement("DEVICEID", text);
    EXPECT_EQ(XmlChildText(writer.Finish(), "REQUEST", "DEVICEID"), text);
  }
}

}  // namespace
}  // namespace brask::inventory
