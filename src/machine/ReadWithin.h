#pragma once
// One source of facts read on a worker thread of its own, waited for no longer than a bound.
// Some WMI providers block inside a call that takes no timeout (Wine's Win32_DiskDrive stops in
// ExecQuery while any mount of the system does not answer): such a read is left behind, still
// running, and costs only its own facts.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "base/Error.h"
#include "platform/Com.h"

namespace brask::machine {

// The value `read` gives, or none when it throws base::Error or takes longer than `bound`. Any
// other exception is thrown here. `read` runs with COM initialised for its thread and must own
// all it uses: after the bound nothing waits for it.
template <typename T>
std::optional<T> ReadWithin(std::chrono::milliseconds bound, std::function<T()> read) {
  struct Outcome {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::optional<T> value;
    std::exception_ptr unexpected;
  };
  const auto outcome = std::make_shared<Outcome>();
  std::thread([outcome, read = std::move(read)] {
    std::optional<T> value;
    std::exception_ptr unexpected;
    try {
      const platform::ComScope com;
      value = read();
    } catch (const base::Error&) {
    } catch (...) {
      unexpected = std::current_exception();
    }
    const std::lock_guard lock(outcome->mutex);
    outcome->value = std::move(value);
    outcome->unexpected = unexpected;
    outcome->done = true;
    outcome->finished.notify_all();
  }).detach();

  std::unique_lock lock(outcome->mutex);
  if (!outcome->finished.wait_for(lock, bound, [&] { return outcome->done; })) return std::nullopt;
  if (outcome->unexpected) std::rethrow_exception(outcome->unexpected);
  return std::move(outcome->value);
}

}  // namespace brask::machine
