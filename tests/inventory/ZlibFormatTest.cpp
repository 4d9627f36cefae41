// zlib's format as OCS Inventory NG speaks it: what is compressed comes back whole, the stream
// carries zlib's header (not raw deflate, which the server refuses), and every broken stream is
// refused with its own cause instead of giving part of a reply.
#include <gtest/gtest.h>
#include <zlib.h>

#include "base/Error.h"
#include "inventory/ZlibFormat.h"

namespace brask::inventory {
namespace {

std::string Noise(size_t size) {
  std::string bytes(size, '\0');
  uint32_t x = 2463534242u;
  for (auto& b : bytes) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = char(x);
  }
  return bytes;
}

std::string RawDeflate(std::string_view data) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, uLong(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = uInt(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string InflateFailure(std::string_view compressed, size_t limit) {
  try {
    ZlibInflate(compressed, limit);
  } catch (const base::Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(ZlibFormat, WhatIsCompressedComesBackWhole) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<REQUEST><DEVICEID>Zażółć-2026-01-02-03-04-05"
      "</DEVICEID></REQUEST>\n";
  // Empty, a document, bytes zlib cannot shrink (the output is larger than the input), and
  // more than one buffer of the inflater.
  for (const std::string& data : {std::string(), xml, Noise(100000), std::string(300000, 'x')}) {
    SCOPED_TRACE(data.size());
    const std::string compressed = ZlibCompress(data);
    ASSERT_GE(compressed.size(), 2u);
    // zlib's header: deflate with a 32 KiB window, and a check that the first two bytes pass.
    EXPECT_EQ(uint8_t(compressed[0]) & 0x0F, 8);
    EXPECT_EQ((uint8_t(compressed[0]) * 256 + uint8_t(compressed[1])) % 31, 0);
    EXPECT_EQ(ZlibInflate(compressed, data.size()), data);
    // What the system's zlib makes of it, too.
    std::string back(data.size(), '\0');
    uLongf size = uLongf(back.size());
    ASSERT_EQ(
        uncompress(reinterpret_cast<Bytef*>(back.data()), &size,
                   reinterpret_cast<const Bytef*>(compressed.data()), uLong(compressed.size())),
        Z_OK);
    EXPECT_EQ(back, data);
  }
}

TEST(ZlibFormat, BrokenStreamsAreRefusedWithTheirCause) {
  const std::string data = Noise(5000) + std::string(5000, 'a');
  const std::string good = ZlibCompress(data);
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x55;
  std::string badCheck = good;
  badCheck.back() ^= 0x01;  // the Adler-32 sum at the end
  const struct {
    const char* what;
    std::string bytes;
    size_t limit;
    const char* cause;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 10), data.size(), "the zlib stream is cut short"},
      {"nothing", "", data.size(), "the zlib stream is cut short"},
      {"raw deflate", RawDeflate(data), data.size(), "not in zlib's format: "},
      {"plain text", "<REPLY>", data.size(), "not in zlib's format: "},
      {"a corrupt byte", flipped, data.size(), "not in zlib's format: "},
      {"a wrong check sum", badCheck, data.size(), "not in zlib's format: incorrect data check"},
      {"bytes after the end", good + "x", data.size(), "bytes follow the end of the zlib stream"},
      {"larger than allowed", good, data.size() - 1, "unpacks to more than 9999 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = InflateFailure(c.bytes, c.limit);
    EXPECT_EQ(message.rfind(c.cause, 0), 0u) << message;
  }
}

}  // namespace
}  // namespace brask::inventory
