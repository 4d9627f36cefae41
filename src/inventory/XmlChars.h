#pragma once
// The characters of XML 1.0 (fifth edition) over UTF-8, shared by the writer and the reader so
// that both hold a document to the same rules.
#include <optional>
#include <string>
#include <string_view>

namespace brask::inventory::xml {

// The code point of the UTF-8 sequence at `pos`, which moves past it; nothing (and `pos`
// unmoved) for a sequence that is not UTF-8: cut short, overlong, a surrogate or above U+10FFFF.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& pos);

// Char: tab, line feed, carriage return and every other code point but the C0 controls, the
// surrogates, U+FFFE and U+FFFF.
bool IsChar(char32_t c);
// NameStartChar and NameChar.
bool IsNameStart(char32_t c);
bool IsNamePart(char32_t c);
// The whole text is a Name.
bool IsName(std::string_view text);

}  // namespace brask::inventory::xml
