/*
 * Appends every token straight to one string and works out commas, line breaks and indentation
 * from a stack that holds one flag per open array or object. Each key and each value goes through
 * BeforeValue first, which places the separator; a key then sets afterKey_, so that its value
 * follows without one. The caller pairs every Begin with its End and gives a Key before each value
 * inside an object.
 */
#include "inventory/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace brask::inventory {

namespace {

using Json = nlohmann::json;

// nlohmann's own text of a value.
std::string Serialized(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Text that nlohmann would write unchanged between the quotes: printable ASCII without '"' and
// '\'. Checked first, because nearly every text of a table is such.
bool NeedsNoEscapes(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7F && c != '"' && c != '\\';
  });
}

}  // namespace

void JsonWriter::NewLine() {
  out_ += '\n';
  out_.append(2 * empty_.size(), ' ');
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // A value at the top level has no neighbours, so it gets neither comma nor line break.
  if (empty_.empty()) return;
  if (!empty_.back()) out_ += ',';
  empty_.back() = 0;
  if (pretty_) NewLine();
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  empty_.push_back(1);
}

void JsonWriter::Close(char bracket) {
  // The level is popped before NewLine, so the bracket gets its parent's indentation: closing the
  // second of two levels indents by 2, not 4. A level with nothing in it closes on the same line,
  // as {} or [].
  const bool wasEmpty = empty_.back() != 0;
  empty_.pop_back();
  if (pretty_ && !wasEmpty) NewLine();
  out_ += bracket;
}

void JsonWriter::Key(std::string_view name) {
  BeforeValue();
  Quoted(name);
  out_.append(pretty_ ? ": " : ":");
  afterKey_ = true;
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  Quoted(utf8);
}

void JsonWriter::Quoted(std::string_view utf8) {
  if (NeedsNoEscapes(utf8)) {
    out_.append(1, '"').append(utf8).append(1, '"');
  } else {
    // The serializer supplies the surrounding quotes too, so none are added here.
    out_ += Serialized(Json(std::string(utf8)));
  }
}

void JsonWriter::Number(uint64_t value) {
  BeforeValue();
  // 24 is enough for the longest results, 20 characters for both 18446744073709551615 and
  // -9223372036854775808, so to_chars cannot run out of room.
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void JsonWriter::Signed(int64_t value) {
  BeforeValue();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void JsonWriter::Double(double value) {
  BeforeValue();
  out_ += Serialized(Json(value));
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

std::string JsonWriter::Take() {
  out_ += '\n';
  return std::move(out_);
}

}  // namespace brask::inventory
