// AAX_VEffectDescriptor: the module's wrapper of a host effect descriptor. It owns the component
// descriptors it hands out. Called on the thread that registers the module.
#pragma once

#include <memory>
#include <vector>

#include "AAX.h"
#include "AAX_IACFInterfaces.h"
#include "AAX_VComponentDescriptor.h"

class AAX_VEffectDescriptor {
 public:
  explicit AAX_VEffectDescriptor(AAX_IACFEffectDescriptor* hostDescriptor) : mHost(hostDescriptor) {}
  AAX_VEffectDescriptor(const AAX_VEffectDescriptor&) = delete;
  AAX_VEffectDescriptor& operator=(const AAX_VEffectDescriptor&) = delete;

  // A new component descriptor, or null when the host gives none.
  AAX_VComponentDescriptor* NewComponentDescriptor();

  // Each answers AAX_ERROR_NULL_OBJECT when the wrapper holds no host descriptor.
  AAX_Result AddComponent(AAX_VComponentDescriptor* component);
  AAX_Result AddName(const char* name);
  AAX_Result AddCategory(uint32_t categoryBits);
  AAX_Result AddProcPointer(AAX_ProcPtr proc, int32_t procID);

  AAX_IACFEffectDescriptor* HostDescriptor() const { return mHost; }

 private:
  AAX_IACFEffectDescriptor* mHost;
  std::vector<std::unique_ptr<AAX_VComponentDescriptor>> mComponents;
};
