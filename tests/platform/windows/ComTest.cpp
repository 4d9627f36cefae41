// ComScope balances exactly the COM initialisations that succeeded: a refused one (the thread
// is in the other apartment model) must not take away the initialisation someone else made,
// and a repeated one (S_FALSE) must still be undone.
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <functional>
#include <thread>

#include "platform/Com.h"

namespace brask::platform {
namespace {

// Runs `body` on a thread of its own, whose COM state starts empty and dies with it.
void OnFreshThread(const std::function<void()>& body) {
  std::thread thread(body);
  thread.join();
}

// Whether the calling thread's COM is initialised, left as it was.
bool ComInitialisedOnThisThread() {
  const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (SUCCEEDED(hr)) ::CoUninitialize();
  return hr != S_OK;  // S_FALSE: already multi-threaded; RPC_E_CHANGED_MODE: apartment
}

TEST(ComScope, ARefusedInitialisationLeavesTheThreadsOwnInPlace) {
  OnFreshThread([] {
    ASSERT_EQ(::CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
      // Asks for an apartment on a multi-threaded thread: RPC_E_CHANGED_MODE.
      const ComScope scope;
    }
    EXPECT_TRUE(ComInitialisedOnThisThread()) << "the scope uninitialised COM it never got";
    ::CoUninitialize();
    EXPECT_FALSE(ComInitialisedOnThisThread());
  });
}

TEST(ComScope, NestedScopesAreEachBalanced) {
  OnFreshThread([] {
    {
      const ComScope outer;
      {
        const ComScope inner;  // S_FALSE: a success that counts
      }
      EXPECT_TRUE(ComInitialisedOnThisThread()) << "the inner scope undid the outer one";
    }
    EXPECT_FALSE(ComInitialisedOnThisThread()) << "an initialisation was left over";
  });
}

}  // namespace
}  // namespace brask::platform
