// Guarded creation of plug-in instances and the module handle.
// One creation lock per module, made on first use (safely against concurrent
// first calls) and deleted at module unload through the runtime's exit list.
#include <cstdlib>
#include <mutex>
#include <new>

#include "IPlugPlatform.h"
#include "Pelmor.h"

HINSTANCE gModuleInstance = nullptr;

namespace
{

#ifdef _WIN32
// The Windows form: a critical section.
class CreationLock
{
public:
  CreationLock() { InitializeCriticalSection(&mSection); }
  ~CreationLock() { DeleteCriticalSection(&mSection); }
  CreationLock(const CreationLock&) = delete;
  CreationLock& operator=(const CreationLock&) = delete;
  void lock() { EnterCriticalSection(&mSection); }
  void unlock() { LeaveCriticalSection(&mSection); }

private:
  CRITICAL_SECTION mSection;
};
#else
using CreationLock = std::mutex;
#endif

CreationLock* gPluginCreationLock = nullptr;

// Runs at module unload (the exit list of a shared object runs when it is unloaded).
void ReleasePluginCreationLock()
{
  delete gPluginCreationLock;
  gPluginCreationLock = nullptr;
}

CreationLock& PluginCreationLock()
{
  // Thread-safe one-time initialisation: the first caller creates the lock, callers
  // arriving meanwhile wait until it exists.
  static CreationLock* const lock = [] {
    gPluginCreationLock = new CreationLock;
    std::atexit(ReleasePluginCreationLock);
    return gPluginCreationLock;
  }();
  return *lock;
}

} // namespace

Pelmor* CreatePlugin(const iplug::InstanceInfo& info)
{
  std::lock_guard<CreationLock> guard(PluginCreationLock());
  try
  {
    return new Pelmor(info);
  }
  catch (...)
  {
    // Out of memory: nothing was made, the storage is freed, the lock is left.
    return nullptr;
  }
}
