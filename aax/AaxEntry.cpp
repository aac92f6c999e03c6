// Pelmor's AAX creation procedures and the module handle.
#include <dlfcn.h>

#include <new>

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

#ifndef _WIN32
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
