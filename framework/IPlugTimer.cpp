// The framework's periodic timer: driven from outside, or on Windows by a thread timer.
#include "IPlugTimer.h"

#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <map>
#include <mutex>
#endif

namespace iplug
{

#ifdef _WIN32
namespace
{
// Thread timers carry no user data: their ids lead back to the timers. Guarded, since
// timers may be made and destroyed on several threads; held while a timer fires, so that
// no timer is destroyed during its own tick (recursive: a tick may make or end timers).
std::recursive_mutex gTimersLock;
std::map<UINT_PTR, Timer*> gTimers;

void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
  std::lock_guard<std::recursive_mutex> lock(gTimersLock);
  const auto it = gTimers.find(id);
  if (it != gTimers.end())
    it->second->Fire();
}
} // namespace
#endif

Timer::Timer(Callback callback, int intervalMs)
  : mCallback(std::move(callback))
  , mIntervalMs(intervalMs)
{
#ifdef _WIN32
  std::lock_guard<std::recursive_mutex> lock(gTimersLock);
  mTimerId = SetTimer(nullptr, 0, static_cast<UINT>(intervalMs), &TimerProc);
  if (mTimerId != 0)
    gTimers[mTimerId] = this;
#endif
}

Timer::~Timer()
{
#ifdef _WIN32
  if (mTimerId != 0)
  {
    std::lock_guard<std::recursive_mutex> lock(gTimersLock);
    KillTimer(nullptr, mTimerId);
    gTimers.erase(mTimerId);
  }
#endif
}

void Timer::Fire()
{
  if (mCallback)
    mCallback(*this);
}

} // namespace iplug
