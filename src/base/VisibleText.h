#pragma once
// Bytes from outside the program (a settings file's line, a server's answer, a library's words)
// as a message shows them: every character that prints stays as it is; a control character, a
// byte that is no UTF-8 and a sign that reorders or hides text becomes an escape anyone can
// read, so nothing in a message rewrites the terminal line, cuts the message short at a NUL or
// hides what follows it.
#include <cstddef>
#include <string>
#include <string_view>

namespace brask::base {

// `bytes` with \0 \t \n \r for those four, \xNN for any other C0 control, DEL and each byte of
// an ill-formed UTF-8 sequence, \u{NNNN} for the C1 controls and the invisible signs that change
// the direction or the shaping of the text around them. At most `maxCharacters` characters of
// the bytes are shown; a longer text ends in "… (N bytes in all)".
std::string VisibleText(std::string_view bytes, size_t maxCharacters = std::string_view::npos);

// VisibleText between double quotes: "line".
std::string QuotedVisible(std::string_view bytes, size_t maxCharacters = std::string_view::npos);

}  // namespace brask::base
