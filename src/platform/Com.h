#pragma once
// COM initialisation for the calling thread. Off Windows there is no COM and both do nothing.
namespace brask::platform {

// True when COM took the call, also when the thread was initialised already (S_FALSE): each
// such call, and only such, is balanced by one CoUninitialize. A refused call (the thread is
// in the other apartment model) leaves the later COM calls to report their own errors.
bool CoInitialize();
void CoUninitialize();

// CoInitialize now; CoUninitialize when the scope ends, whatever happens in between, if the
// initialisation succeeded.
class ComScope {
 public:
  ComScope() : initialised_(CoInitialize()) {}
  ~ComScope() {
    if (initialised_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool initialised_;
};

}  // namespace brask::platform
