/*
 * Packs and unpacks whole buffers in memory with zlib, reporting failure as base::Error.
 * ZlibCompress can bound its output beforehand and needs a single call. ZlibInflate cannot know
 * the unpacked size, so it works through a fixed buffer and checks the limit after each round.
 */
#include "inventory/ZlibFormat.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "base/Error.h"

namespace brask::inventory {

std::string ZlibCompress(std::string_view data) {
  // uLong has 32 bits on Windows; half its range leaves compressBound room to add its overhead
  // without wrapping.
  if (data.size() > std::numeric_limits<uLong>::max() / 2)
    throw base::Error("the document is too large to compress");
  // Capacity on the way in, actual length after compress2; the resize below trims to it.
  uLongf size = compressBound(uLong(data.size()));
  std::string out(size, '\0');
  const int result = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                               reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()),
                               Z_BEST_COMPRESSION);
  if (result != Z_OK) throw base::Error(std::string("zlib cannot compress: ") + zError(result));
  out.resize(size);
  return out;
}

std::string ZlibInflate(std::string_view compressed, size_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw base::Error("zlib cannot start");
  std::string out;
  char buffer[16384];
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  int result = Z_OK;
  // avail_in is 32 bits wide: larger input is handed over in parts.
  size_t left = compressed.size();
  // A full output buffer means more may be pending even with all input consumed, so the loop goes
  // on. Empty input still gets one round, which ends in Z_BUF_ERROR.
  do {
    if (stream.avail_in == 0 && left > 0) {
      stream.avail_in = uInt(std::min<size_t>(left, std::numeric_limits<uInt>::max()));
      left -= stream.avail_in;
    }
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
    // Ends the loop and rules out the success return below; `out` exceeds the limit by at most one
    // buffer.
    if (out.size() > limit) result = Z_MEM_ERROR;
  } while (result == Z_OK && (stream.avail_in > 0 || left > 0 || stream.avail_out == 0));
  const char* message = stream.msg;
  inflateEnd(&stream);
  if (result == Z_STREAM_END && stream.avail_in == 0 && left == 0) return out;
  if (out.size() > limit)
    throw base::Error("unpacks to more than " + std::to_string(limit) + " bytes");
  if (result == Z_STREAM_END) throw base::Error("bytes follow the end of the zlib stream");
  if (result == Z_OK || result == Z_BUF_ERROR) throw base::Error("the zlib stream is cut short");
  throw base::Error(std::string("not in zlib's format: ") + (message ? message : zError(result)));
}

}  // namespace brask::inventory
