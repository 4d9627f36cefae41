/*
 * Checks a whole XML document for well-formedness in one forward pass and picks out the text of
 * one child of the root. XmlChildText makes a Reader for a single call; ChildText first checks all
 * characters, then handles the declaration, what surrounds the root, and the elements, with the
 * open ones on a stack. The methods share the position pos_: each starts at it and leaves it
 * behind what it consumed, or throws base::Error with the line counted from it. Text goes to a
 * string pointer that is null wherever the text is checked but not wanted.
 */
#include "inventory/XmlText.h"

#include <vector>

#include "base/Error.h"
#include "base/VisibleText.h"
#include "inventory/XmlChars.h"

namespace brask::inventory {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Folds ASCII letters only, independent of the locale, which is enough for "UTF-8" and "xml".
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Does not check its input: the caller passes only what IsChar accepted, so no surrogate and
// nothing above U+10FFFF arrives. U+20AC takes the third branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Text as a parser hands it on: CR LF and a lone CR become LF.
void AppendText(std::string* out, std::string_view text) {
  if (!out) return;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      *out += text[i];
    } else {
      *out += '\n';
      // Swallows the LF of a CR LF pair, so the pair yields one line feed and not two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
}

// One pass over the document, which the reader reads only through `At`, `Skip` and the
// searches of string_view, so it never reads past the end.
class Reader {
 public:
  explicit Reader(std::string_view document) : in_(document) {}

  std::optional<std::string> ChildText(std::string_view root, std::string_view child);

 private:
  // Throws the message of the parts, joined, with the line of the reader's place.
  template <typename... Parts>
  [[noreturn]] void Fail(const Parts&... parts) const {
    std::string reason;
    (reason.append(std::string_view(parts)), ...);
    Throw(reason);
  }
  [[noreturn]] void Throw(const std::string& reason) const;
  bool AtEnd() const { return pos_ >= in_.size(); }
  // substr clips at the end of the document, so a longer text simply compares unequal there. It
  // throws if pos_ is past the end, so pos_ may reach in_.size() but not exceed it.
  bool At(std::string_view text) const { return in_.substr(pos_, text.size()) == text; }
  bool Skip(std::string_view text);
  void Expect(std::string_view text, const char* where);
  bool SkipSpace();
  std::string_view Name(const char* what);
  std::string_view QuotedValue(const char* what);

  void CheckCharacters() const;
  void Declaration();
  void Misc();
  void Comment();
  void Instruction();
  void CharacterData(std::string* text);
  void CData(std::string* text);
  void Reference(std::string* text);
  // After the element's name: its attributes, up to '>' (false) or "/>" (true: empty element).
  bool Attributes(std::string_view element);

  // Only a view: the document must outlive the reader, and the names kept during the pass point
  // into it.
  std::string_view in_;
  size_t pos_ = 0;
};

// Counts the line feeds before pos_, so a method that fails after moving on sets pos_ back to the
// faulty place first.
void Reader::Throw(const std::string& reason) const {
  size_t line = 1;
  for (size_t i = 0; i < pos_ && i < in_.size(); ++i) line += in_[i] == '\n';
  std::string message = "not well-formed XML: ";
  message.append(reason).append(" (line ").append(std::to_string(line)).append(")");
  throw base::Error(message);
}

bool Reader::Skip(std::string_view text) {
  if (!At(text)) return false;
  pos_ += text.size();
  return true;
}

// Tells an ended document apart from wrong text, and quotes at most 8 bytes of what it found.
void Reader::Expect(std::string_view text, const char* where) {
  if (Skip(text)) return;
  if (AtEnd()) Fail("the document ends in ", where);
  Fail("\"", std::string(text), "\" expected in ", where, ", found \"",
       base::VisibleText(in_.substr(pos_, 8), 8), "\"");
}

// Returns whether there was any blank, for the places where XML demands one; elsewhere the result
// is ignored.
bool Reader::SkipSpace() {
  const size_t start = pos_;
  while (!AtEnd() && IsSpace(in_[pos_])) ++pos_;
  return pos_ != start;
}

std::string_view Reader::Name(const char* what) {
  const size_t start = pos_;
  size_t next = pos_;
  auto c = xml::NextCodePoint(in_, next);
  // CheckCharacters has already refused bytes that are not UTF-8, so no code point here can only
  // mean the end of the document.
  if (!c) Fail("the document ends where ", what, " should be");
  if (!xml::IsNameStart(*c))
    Fail(what, " expected, found \"", base::VisibleText(in_.substr(pos_, 8), 8), "\"");
  // `next` runs one character ahead and pos_ follows only once that character is accepted, so pos_
  // ends right behind the name.
  do {
    pos_ = next;
    c = xml::NextCodePoint(in_, next);
  } while (c && xml::IsNamePart(*c));
  return in_.substr(start, pos_ - start);
}

std::string_view Reader::QuotedValue(const char* what) {
  // NUL can stand for the end, since CheckCharacters lets no NUL through.
  const char quote = AtEnd() ? '\0' : in_[pos_];
  if (quote != '"' && quote != '\'') Fail("a quoted value expected for ", what);
  const size_t end = in_.find(quote, pos_ + 1);
  if (end == std::string_view::npos) Fail("the value of ", what, " never ends");
  const std::string_view value = in_.substr(pos_ + 1, end - pos_ - 1);
  pos_ = end + 1;
  return value;
}

// Runs before any parsing, so the other methods can search for plain bytes without meeting broken
// sequences or forbidden characters.
void Reader::CheckCharacters() const {
  size_t pos = 0;
  while (pos < in_.size()) {
    const size_t start = pos;
    const auto c = xml::NextCodePoint(in_, pos);
    if (c && xml::IsChar(*c)) continue;
    // This method is const and leaves pos_ alone; a second reader over the same document carries
    // the faulty place, so that Fail counts the right line.
    Reader at(in_);
    at.pos_ = start;
    if (!c)
      at.Fail("bytes that are not UTF-8: \"", base::VisibleText(in_.substr(start, 4), 4), "\"");
    at.Fail("a character XML does not allow: \"", base::VisibleText(in_.substr(start, pos - start)),
            "\"");
  }
}

// <?xml version="1.x" encoding="..." standalone="..."?>, the encoding one the reader reads.
void Reader::Declaration() {
  if (!SkipSpace()) Fail("a blank expected after \"<?xml\"");
  Expect("version", "the XML declaration");
  SkipSpace();
  Expect("=", "the XML declaration");
  SkipSpace();
  const std::string_view version = QuotedValue("version");
  // "1.0" and "1.1" pass; "1." is too short and "2.0" has the wrong start.
  if (version.size() < 3 || version.substr(0, 2) != "1." ||
      version.substr(2).find_first_not_of("0123456789") != std::string_view::npos)
    Fail("XML version \"", base::VisibleText(version), "\" is unknown");
  // Remembers whether a blank came before the next part. Without one the part is not tried and the
  // final Expect fails, as for version="1.0"encoding="UTF-8". The fixed sequence also refuses
  // standalone before encoding.
  bool blank = SkipSpace();
  if (blank && Skip("encoding")) {
    SkipSpace();
    Expect("=", "the XML declaration");
    SkipSpace();
    const std::string_view encoding = QuotedValue("encoding");
    if (!EqualsIgnoreCase(encoding, "UTF-8"))
      Fail("the document is in \"", base::VisibleText(encoding), "\"; only UTF-8 is read");
    blank = SkipSpace();
  }
  if (blank && Skip("standalone")) {
    SkipSpace();
    Expect("=", "the XML declaration");
    SkipSpace();
    const std::string_view standalone = QuotedValue("standalone");
    if (standalone != "yes" && standalone != "no")
      Fail("standalone \"", base::VisibleText(standalone), "\" is neither yes nor no");
    SkipSpace();
  }
  Expect("?>", "the XML declaration");
}

// Blanks, comments and processing instructions around the root element.
void Reader::Misc() {
  // Goes round until something else starts, as blanks, comments and instructions may alternate
  // freely. The caller decides whether what is left is the root, the end or an error.
  for (;;) {
    SkipSpace();
    if (At("<!--")) {
      Comment();
    } else if (At("<?")) {
      Instruction();
    } else if (At("<!DOCTYPE")) {
      Fail("a document type declaration is not taken");
    } else {
      return;
    }
  }
}

void Reader::Comment() {
  pos_ += 4;  // "<!--"
  // XML allows "--" in a comment only as part of its end, so the first one decides: "a--b" fails,
  // and so does an end written "--->".
  const size_t dashes = in_.find("--", pos_);
  if (dashes == std::string_view::npos) Fail("a comment that never ends");
  pos_ = dashes + 2;
  if (!Skip(">")) Fail("\"--\" inside a comment");
}

void Reader::Instruction() {
  pos_ += 2;  // "<?"
  const std::string_view target = Name("the target of a processing instruction");
  // The name is reserved in any case, so "<?XML" is refused as well. The real declaration is
  // consumed in ChildText before an instruction is looked for.
  if (EqualsIgnoreCase(target, "xml")) Fail("an XML declaration that is not at the start");
  // A target may stand alone, as in "<?go?>"; anything more must be set off by a blank.
  if (Skip("?>")) return;
  if (!SkipSpace()) Fail("a blank expected after the processing instruction's target");
  const size_t end = in_.find("?>", pos_);
  if (end == std::string_view::npos) Fail("a processing instruction that never ends");
  pos_ = end + 2;
}

void Reader::CharacterData(std::string* text) {
  // find_first_of gives npos when no markup follows; the minimum turns that into the end of the
  // document.
  const size_t end = std::min(in_.find_first_of("<&", pos_), in_.size());
  const std::string_view data = in_.substr(pos_, end - pos_);
  const size_t cdataEnd = data.find("]]>");
  if (cdataEnd != std::string_view::npos) {
    // Moves to the offending "]]>" so that the message names its line and not the line where the
    // text began.
    pos_ += cdataEnd;
    Fail("\"]]>\" in text");
  }
  AppendText(text, data);
  pos_ = end;
}

void Reader::CData(std::string* text) {
  pos_ += 9;  // "<![CDATA["
  const size_t end = in_.find("]]>", pos_);
  if (end == std::string_view::npos) Fail("a CDATA section that never ends");
  // Only line ends are changed here; '<' and '&' stay ordinary characters, so "&lt;" remains four
  // characters.
  AppendText(text, in_.substr(pos_, end - pos_));
  pos_ = end + 3;
}

// Resolves one reference to its character: "&#x41;" gives 4 * 16 + 1 = 65, the letter A. It is
// checked in full even when `text` is null, which is how attribute values use it.
void Reader::Reference(std::string* text) {
  const size_t start = pos_;
  ++pos_;  // '&'
  if (Skip("#")) {
    const bool hex = Skip("x");
    const char* digits = hex ? "0123456789abcdefABCDEF" : "0123456789";
    const size_t end = std::min(in_.find_first_not_of(digits, pos_), in_.size());
    char32_t value = 0;
    for (size_t i = pos_; i < end; ++i) {
      const char d = in_[i];
      // In ASCII the digits come before the letters, and | 0x20 folds upper case to lower: 'F'
      // becomes 'f', and 'f' - 'a' + 10 is 15.
      const unsigned digit = d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10;
      value = value * (hex ? 16 : 10) + digit;
      if (value > 0x10FFFF) value = 0x110000;  // stays out of range, never overflows
    }
    const bool none = end == pos_;
    pos_ = end;
    // Refuses "&#;", a missing ';' and a number such as 0 that is no XML character, since a
    // reference may not bring in what the document could not hold directly.
    if (none || !Skip(";") || !xml::IsChar(value)) {
      pos_ = start;
      Fail("\"", base::VisibleText(in_.substr(start, std::max<size_t>(end - start + 1, 3))),
           "\" is no reference to a character XML allows");
    }
    if (text) AppendUtf8(*text, value);
    return;
  }
  const std::string_view name = Name("an entity's name after '&'");
  if (!Skip(";")) Fail("\"&", base::VisibleText(name), "\" lacks its ';'");
  // With document type declarations refused, no document can define entities of its own, so these
  // five are all there are.
  static constexpr struct {
    std::string_view name;
    char text;
  } kEntities[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
  for (const auto& entity : kEntities) {
    if (entity.name != name) continue;
    if (text) *text += entity.text;
    return;
  }
  pos_ = start;
  Fail("\"&", base::VisibleText(name), ";\" is no entity XML knows");
}

// Checks the attributes and keeps none of the values; the names are gathered only to find one
// given twice. The end of the tag is tested before the blank is demanded, so both "<a>" and "<a >"
// pass.
bool Reader::Attributes(std::string_view element) {
  std::vector<std::string_view> names;
  for (;;) {
    const bool blank = SkipSpace();
    if (Skip("/>")) return true;
    if (Skip(">")) return false;
    if (AtEnd()) Fail("the document ends in the start tag of \"", base::VisibleText(element), "\"");
    if (!blank)
      Fail("a blank expected before an attribute of \"", base::VisibleText(element), "\"");
    const std::string_view name = Name("an attribute's name");
    for (const std::string_view seen : names)
      if (seen == name) Fail("the attribute \"", base::VisibleText(name), "\" given twice");
    names.push_back(name);
    SkipSpace();
    Expect("=", "an attribute");
    SkipSpace();
    // Walks the value itself instead of calling QuotedValue, because '<' is forbidden in it and
    // each reference must be checked.
    const char quote = AtEnd() ? '\0' : in_[pos_];
    if (quote != '"' && quote != '\'')
      Fail("a quoted value expected for the attribute \"", base::VisibleText(name), "\"");
    ++pos_;
    for (;;) {
      if (AtEnd()) Fail("the value of the attribute \"", base::VisibleText(name), "\" never ends");
      const char c = in_[pos_];
      if (c == quote) break;
      if (c == '<') Fail("'<' in the value of the attribute \"", base::VisibleText(name), "\"");
      if (c == '&') {
        // Moves pos_ past the whole reference, so a quote written as "&quot;" does not end the
        // value.
        Reference(nullptr);
      } else {
        ++pos_;
      }
    }
    ++pos_;
  }
}

std::optional<std::string> Reader::ChildText(std::string_view root, std::string_view child) {
  CheckCharacters();
  Skip("\xEF\xBB\xBF");  // a byte order mark
  // The blank after the name tells the declaration from an instruction such as "<?xml-stylesheet",
  // which Misc takes.
  if (At("<?xml") && pos_ + 5 < in_.size() && IsSpace(in_[pos_ + 5])) {
    pos_ += 5;
    Declaration();
  }
  Misc();
  if (AtEnd()) Fail("no root element");
  // With this check the first round of the loop can only take the start tag branch, so open.back()
  // is not called on an empty stack.
  if (!At("<") || At("</") || At("<!")) Fail("no root element where one should start");

  std::vector<std::string_view> open;  // the elements open around the reader, root first
  bool wanted = false;                 // the root is the one asked for
  std::optional<std::string> found;
  bool inside = false;  // within the element found: its text (and its children's) is kept
  do {
    if (AtEnd()) Fail("the document ends inside \"", base::VisibleText(open.back()), "\"");
    if (in_[pos_] == '&') {
      Reference(inside ? &*found : nullptr);
    } else if (in_[pos_] != '<') {
      CharacterData(inside ? &*found : nullptr);
    } else if (Skip("</")) {
      const std::string_view name = Name("the name of an end tag");
      SkipSpace();
      Expect(">", "an end tag");
      if (name != open.back())
        Fail("\"", base::VisibleText(open.back()), "\" closed by \"", base::VisibleText(name),
             "\"");
      open.pop_back();
      // The child lies directly under the root: its end tag leaves one element open, while the end
      // of an element within it leaves two or more and the text goes on.
      if (open.size() < 2) inside = false;
    } else if (At("<!--")) {
      Comment();
    } else if (At("<![CDATA[")) {
      CData(inside ? &*found : nullptr);
    } else if (At("<?")) {
      Instruction();
    } else if (At("<!")) {
      Fail("markup that XML does not allow inside an element");
    } else {
      ++pos_;  // '<'
      const std::string_view name = Name("an element's name");
      const bool empty = Attributes(name);
      // An empty stack means this is the root. Only a direct child of the wanted root counts, and
      // only the first: a same-named element deeper down or later on is read but not kept.
      if (open.empty()) {
        wanted = name == root;
      } else if (open.size() == 1 && wanted && !found && name == child) {
        found.emplace();
        // An empty element has no end tag to clear the flag, so it stays false and the result is
        // an empty string.
        inside = !empty;
      }
      if (!empty) open.push_back(name);
    }
  } while (!open.empty());
  Misc();
  if (!AtEnd()) Fail("more after the root element");
  // Decided only after the last byte is read, so a fault behind the child still fails the whole
  // call. Another root gives nothing, just as a missing child does.
  if (!wanted) return std::nullopt;
  return found;
}

}  // namespace

std::optional<std::string> XmlChildText(std::string_view document, std::string_view root,
                                        std::string_view child) {
  return Reader(document).ChildText(root, child);
}

}  // namespace brask::inventory
