// Guarded creation of plug-in instances and the module handle.
// One creation lock per module, made on first use (safely against concurrent
// first calls) and deleted at module unload through the runtime's exit list.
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

// The lock lives in static storage of its own, so making it allocates nothing and
// cannot fail.
alignas(CreationLock) unsigned char gCreationLockStorage[sizeof(CreationLock)];
CreationLock* gPluginCreationLock = nullptr;

void ReleasePluginCreationLock()
{
  if (gPluginCreationLock)
    gPluginCreationLock->~CreationLock();
  gPluginCreationLock = nullptr;
}

// Creates the lock when it is first needed; its destructor is registered in the module's own
// exit list, which runs when the module is unloaded (not at process exit).
struct CreationLockOwner
{
  CreationLockOwner() { gPluginCreationLock = new (gCreationLockStorage) CreationLock; }
  ~CreationLockOwner() { ReleasePluginCreationLock(); }
  CreationLockOwner(const CreationLockOwner&) = delete;
  CreationLockOwner& operator=(const CreationLockOwner&) = delete;
};

CreationLock& PluginCreationLock()
{
  // Thread-safe one-time initialisation: the first caller creates the lock, callers
  // arriving meanwhile wait until it exists.
  static CreationLockOwner owner;
  return *gPluginCreationLock;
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
