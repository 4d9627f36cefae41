#pragma once
// Data in zlib's format (RFC 1950: a deflate stream with its header and Adler-32 check), as OCS
// Inventory NG's agents and server send each other.
#include <cstddef>
#include <string>
#include <string_view>

namespace brask::inventory {

// `data` compressed at zlib's best level.
std::string ZlibCompress(std::string_view data);

// The data inside one complete zlib stream. base::Error when `compressed` is no such stream
// (cut short, corrupt, another format) or would unpack to more than `limit` bytes.
std::string ZlibInflate(std::string_view compressed, size_t limit);

}  // namespace brask::inventory
