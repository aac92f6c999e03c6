// Pelmor's AAX creation procedures and the module handle.
#include <new>

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include "AaxDescription.h"
#include "IPlugPlatform.h"
#include "Pelmor.h"
#include "aax/AAX_CEffectGUI_IPLUG.h"

AAX_IEffectParameters* CreateAaxParameters()
{
  try
  {
    Pelmor* plugin = CreatePlugin(iplug::InstanceInfo{});
    return plugin ? static_cast<iplug::AAX_CIPlugParameters*>(plugin) : nullptr;
  }
  catch (...)
  {
    return nullptr;
  }
}

AAX_IEffectGUI* CreateAaxEditor()
{
  return new (std::nothrow) iplug::AAX_CEffectGUI_IPLUG();
}

#ifdef _WIN32
// The body of the module's DLL entry point, for every reason the system passes: the module
// instance handle becomes gModuleInstance, where the editor finds its resources.
BOOL WINAPI DllEntry(HINSTANCE instance, DWORD, LPVOID)
{
  gModuleInstance = instance;
  return TRUE;
}

// The runtime's DLL entry dispatcher calls this after its own start-up work.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
  return DllEntry(instance, reason, reserved);
}
#else
namespace
{

// At load, the module's own handle (the address it is loaded at) becomes the module instance
// handle, where the editor finds its resources.
__attribute__((constructor)) void SetModuleInstance()
{
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&CreateAaxParameters), &info) != 0)
    gModuleInstance = info.dli_fbase;
}

} // namespace
#endif
