// The framework's periodic timer. It has no thread of its own: whatever drives
// the editor's event loop for the module's host interface (a host run loop, a
// system timer) calls Fire() every IntervalMs() milliseconds on the main thread.
#pragma once

#include <functional>

namespace iplug
{

class Timer
{
public:
  using Callback = std::function<void(Timer&)>;

  Timer(Callback callback, int intervalMs);

  int IntervalMs() const { return mIntervalMs; }
  // One tick: runs the callback. Main thread.
  void Fire();

private:
  Callback mCallback;
  int mIntervalMs;
};

} // namespace iplug
