#pragma once
// The exception type of the program, and its one special case. Messages are UTF-8 and say what
// failed, with which file or value, and what the technician can do about it.
#include <stdexcept>
#include <string>

namespace brask::base {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failure for lack of rights (the firmware tables of Linux are root-only). Kept apart so that
// a caller that can ask for the rights catches exactly this; everyone else sees an Error.
class AccessDenied : public Error {
 public:
  using Error::Error;
};

}  // namespace brask::base
