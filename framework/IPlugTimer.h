// The framework's periodic timer. On Windows it is a thread timer of the thread
// that makes it (SetTimer without a window): the system calls Fire() from that
// thread's message loop every IntervalMs() milliseconds. Elsewhere it has no
// driver of its own: whatever drives the editor's event loop for the module's
// host interface (a host run loop) calls Fire() on the main thread.
#pragma once

#include <cstdint>
#include <functional>

namespace iplug
{

class Timer
{
public:
  using Callback = std::function<void(Timer&)>;

  Timer(Callback callback, int intervalMs);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int IntervalMs() const { return mIntervalMs; }
  // One tick: runs the callback. Main thread.
  void Fire();

private:
  Callback mCallback;
  int mIntervalMs;
#ifdef _WIN32
  std::uintptr_t mTimerId = 0; // the system's id of the thread timer, 0 when none
#endif
};

} // namespace iplug
