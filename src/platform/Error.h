#pragma once
// The one exception type of the program. Messages are UTF-8 and say what failed, with which
// file or value, and what the technician can do about it.
#include <stdexcept>
#include <string>

namespace brask {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace brask
