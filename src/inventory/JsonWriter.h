#pragma once
// Writes one JSON document straight into a string, in the layout of nlohmann::json::dump: two
// spaces per level when pretty, no blank at all when compact. Every string that holds anything
// but printable ASCII without quotes and backslashes, and every floating-point number, is
// written by nlohmann's serializer; this class escapes nothing itself, it only places values.
// Building nlohmann's tree first and dumping it made `brask json` about 2.5 times slower than
// dmidecode on a large table; written this way it is as fast.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brask::inventory {

class JsonWriter {
 public:
  // `expectedSize`: room made at once, so that a large document is not copied while it grows.
  JsonWriter(bool pretty, size_t expectedSize) : pretty_(pretty) { out_.reserve(expectedSize); }

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The member name of the value that follows (our names are ASCII words).
  void Key(std::string_view name);

  // UTF-8 text; a byte sequence that is not UTF-8 becomes U+FFFD.
  void String(std::string_view utf8);
  void Number(uint64_t value);
  void Signed(int64_t value);
  void Double(double value);
  void Bool(bool value);
  void Null();

  // The document with a line break after it; the writer is empty afterwards.
  std::string Take();

 private:
  void Open(char bracket);
  void Close(char bracket);
  void BeforeValue();
  void NewLine();
  void Quoted(std::string_view utf8);

  std::string out_;
  bool pretty_;
  std::vector<uint8_t> empty_;  // per open level: nothing written into it yet (1)
  bool afterKey_ = false;
};

}  // namespace brask::inventory
