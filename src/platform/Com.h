#pragma once
// COM initialisation for the calling thread. Off Windows there is no COM and both do nothing.
namespace brask::platform {

void CoInitialize();
void CoUninitialize();

// CoInitialize now, CoUninitialize when the scope ends, whatever happens in between.
class ComScope {
 public:
  ComScope() { CoInitialize(); }
  ~ComScope() { CoUninitialize(); }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
};

}  // namespace brask::platform
