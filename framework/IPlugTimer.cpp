// The framework's periodic timer, driven from outside.
#include "IPlugTimer.h"

#include <utility>

namespace iplug
{

Timer::Timer(Callback callback, int intervalMs)
  : mCallback(std::move(callback))
  , mIntervalMs(intervalMs)
{
}

void Timer::Fire()
{
  if (mCallback)
    mCallback(*this);
}

} // namespace iplug
