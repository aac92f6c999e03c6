// A loaded AAX module and its exports.
#include "AaxModule.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace aaxhost
{

// If the load fails, mError holds the system message or error code and every export pointer stays
// null.
AaxModule::AaxModule(const std::string& path)
{
#ifdef _WIN32
  mHandle = LoadLibraryA(path.c_str());
  if (!mHandle)
  {
    mError = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return;
  }
#else
  // RTLD_NOW resolves every symbol at load, so unresolved dependencies fail here; RTLD_LOCAL keeps
  // the module's symbols out of the global namespace.
  mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mHandle)
  {
    mError = dlerror();
    return;
  }
#endif
  // A missing export leaves its pointer null without failing the load.
  RegisterPlugin = reinterpret_cast<ACFRegisterPluginProc>(Symbol("ACFRegisterPlugin"));
  RegisterComponent = reinterpret_cast<ACFRegisterComponentProc>(Symbol("ACFRegisterComponent"));
  GetClassFactory = reinterpret_cast<ACFGetClassFactoryProc>(Symbol("ACFGetClassFactory"));
  CanUnloadNow = reinterpret_cast<ACFHostProc>(Symbol("ACFCanUnloadNow"));
  Startup = reinterpret_cast<ACFHostProc>(Symbol("ACFStartup"));
  Shutdown = reinterpret_cast<ACFHostProc>(Symbol("ACFShutdown"));
  GetSDKVersion = reinterpret_cast<ACFGetSDKVersionProc>(Symbol("ACFGetSDKVersion"));
}

// Closes only an open handle; after this the export pointers must not be called.
AaxModule::~AaxModule()
{
#ifdef _WIN32
  if (mHandle)
    FreeLibrary(static_cast<HMODULE>(mHandle));
#else
  if (mHandle)
    dlclose(mHandle);
#endif
}

// Also returns null when the module failed to load.
void* AaxModule::Symbol(const char* name) const
{
#ifdef _WIN32
  return mHandle ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(mHandle), name)) : nullptr;
#else
  return mHandle ? dlsym(mHandle, name) : nullptr;
#endif
}

} // namespace aaxhost
