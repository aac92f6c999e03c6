// A loaded AAX module and its exports.
#include "AaxModule.h"

#include <dlfcn.h>

namespace aaxhost
{

AaxModule::AaxModule(const std::string& path)
{
  mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mHandle)
  {
    mError = dlerror();
    return;
  }
  RegisterPlugin = reinterpret_cast<ACFRegisterPluginProc>(Symbol("ACFRegisterPlugin"));
  RegisterComponent = reinterpret_cast<ACFRegisterComponentProc>(Symbol("ACFRegisterComponent"));
  GetClassFactory = reinterpret_cast<ACFGetClassFactoryProc>(Symbol("ACFGetClassFactory"));
  CanUnloadNow = reinterpret_cast<ACFHostProc>(Symbol("ACFCanUnloadNow"));
  Startup = reinterpret_cast<ACFHostProc>(Symbol("ACFStartup"));
  Shutdown = reinterpret_cast<ACFHostProc>(Symbol("ACFShutdown"));
  GetSDKVersion = reinterpret_cast<ACFGetSDKVersionProc>(Symbol("ACFGetSDKVersion"));
}

AaxModule::~AaxModule()
{
  if (mHandle)
    dlclose(mHandle);
}

void* AaxModule::Symbol(const char* name) const
{
  return mHandle ? dlsym(mHandle, name) : nullptr;
}

} // namespace aaxhost
